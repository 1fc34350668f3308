/*
 * Shows a bold title beside a text of several lines and computes the row height that text needs.
 * The height is worked out before layout, from the same margins, font and width that
 * layoutSubviews later applies, so a change to one side must be made on the other or the text will
 * no longer fit its row.
 */
#include "app/enrolment/cells/SignupContentTableViewCell.h"

#include <algorithm>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"

namespace {

constexpr double kSide = 15;
constexpr double kKeyWidth = 70;
constexpr double kTop = 15;
constexpr double kBottom = 10;
constexpr double kFontSize = 12;

double valueWidth(double width) {
    // At 375 the text gets 375 - 15 - 70 - 15 = 275; widths under 100 give 0 instead of a negative
    // size.
    return std::max(0.0, width - kSide - kKeyWidth - kSide);
}

}  // namespace

SignupContentTableViewCell::SignupContentTableViewCell(platform::TableViewCellStyle style,
                                                       std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    keyLabel_ = std::make_shared<platform::Label>();
    keyLabel_->setFont(platform::Font::boldSystemFontOfSize(kFontSize));
    keyLabel_->setTextAlignment(platform::TextAlignment::Right);
    contentView()->addSubview(keyLabel_);
    valueLabel_ = std::make_shared<platform::Label>();
    valueLabel_->setFont(platform::Font::systemFontOfSize(kFontSize));
    valueLabel_->setTextColor(platform::Color::grayColor());
    valueLabel_->setNumberOfLines(0);
    contentView()->addSubview(valueLabel_);
}

void SignupContentTableViewCell::setKey(const std::string& key, const std::string& value) {
    keyLabel_->setText(key);
    valueLabel_->setText(value);
    // The labels are made without frames and get them in layoutSubviews.
    setNeedsLayout();
}

double SignupContentTableViewCell::heightForValue(const std::string& value, double width) {
    const auto size = platform::TextMeasurer::sizeOfText(
        value, platform::Font::systemFontOfSize(kFontSize), {valueWidth(width), 0});
    // Never less than one title line of 15, so an empty text still gives 15 + 15 + 10 = 40; a text
    // 43 high gives 68.
    return kTop + std::max(size.height, kFontSize + 3) + kBottom;
}

void SignupContentTableViewCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    keyLabel_->setFrame({kSide, kTop, kKeyWidth, kFontSize + 3});
    // Undoes the sum in heightForValue: a row of 68 leaves 68 - 15 - 10 = 43 for the text.
    valueLabel_->setFrame({kSide + kKeyWidth, kTop, valueWidth(bounds.width()),
                           std::max(0.0, bounds.height() - kTop - kBottom)});
}
