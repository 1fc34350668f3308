/*
 * Lays out a row as a title label and a value label at fixed places and fills both through
 * setTitle. The introduction variant keeps this layout but breaks its value between words and fits
 * the value label's height to each new text.
 */
#include "app/training/schedule/KibScheduleDetailCell.h"

#include <algorithm>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"

using platform::Rect;

namespace {

constexpr double kTop = 10;
constexpr double kLineHeight = 24;

}  // namespace

KibScheduleDetailCell::KibScheduleDetailCell(platform::TableViewCellStyle style,
                                             std::string reuseIdentifier)
    : TemplateCell(style, std::move(reuseIdentifier)) {
    setFrame(Rect(0, 0, 320, 44));
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    const auto font = platform::Font::systemFontOfSize(kFontSize);
    // The title is 85 points wide (95 - 10), so it ends where the value begins.
    titleLabel_ = std::make_shared<platform::Label>(Rect(10, kTop, kValueX - 10, kLineHeight));
    titleLabel_->setFont(font);
    titleLabel_->setTextColor(platform::Color::colorWithWhite(0.196, 1));
    valueLabel_ = std::make_shared<platform::Label>(Rect(kValueX, kTop, kValueWidth, kLineHeight));
    valueLabel_->setFont(font);
    // Zero lifts the line limit, which the introduction cell needs to show more than one line.
    valueLabel_->setNumberOfLines(0);
    valueLabel_->setLineBreakMode(platform::LineBreakMode::ByCharWrapping);
    contentView()->addSubview(titleLabel_);
    contentView()->addSubview(valueLabel_);
}

void KibScheduleDetailCell::setTitle(const std::string& title, const std::string& value) {
    titleLabel_->setText(title);
    valueLabel_->setText(value);
}

KibScheduleDetailInfoCell::KibScheduleDetailInfoCell(platform::TableViewCellStyle style,
                                                     std::string reuseIdentifier)
    : KibScheduleDetailCell(style, std::move(reuseIdentifier)) {
    valueLabel()->setLineBreakMode(platform::LineBreakMode::ByWordWrapping);
}

void KibScheduleDetailInfoCell::setTitle(const std::string& title, const std::string& value) {
    KibScheduleDetailCell::setTitle(title, value);
    // Font, width and break mode must match those of the value label, or the measured height would
    // not fit the drawn text.
    const auto size = platform::TextMeasurer::sizeOfText(
        value, platform::Font::systemFontOfSize(kFontSize), {kValueWidth, 0},
        platform::LineBreakMode::ByWordWrapping);
    auto frame = valueLabel()->frame();
    // Set anew for each text, because a reused cell still has the height of its former row: a
    // measured 90 gives 90, and a later 18 brings it back to 45.
    frame.size.height = std::max(kMinValueHeight, size.height);
    valueLabel()->setFrame(frame);
}
