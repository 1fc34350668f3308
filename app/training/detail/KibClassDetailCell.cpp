/*
 * Shows a title beside a wrapping value and measures how tall the row must be. Measuring and
 * display build their value label with the same helper, so the table's row height and the label's
 * frame agree.
 */
#include "app/training/detail/KibClassDetailCell.h"

#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace {

// Starting at x = 120, the value ends at 310.
constexpr double kValueWidth = 190;

std::shared_ptr<platform::Label> valueLabel() {
    auto label = std::make_shared<platform::Label>(
        platform::Rect(120, 0, kValueWidth, KibClassDetailCell::kHeight));
    label->setFont(platform::Font::systemFontOfSize(15));
    // Zero lifts the limit on the number of lines.
    label->setNumberOfLines(0);
    label->setLineBreakMode(platform::LineBreakMode::ByCharWrapping);
    return label;
}

}  // namespace

KibClassDetailCell::KibClassDetailCell(platform::TableViewCellStyle style,
                                       std::string reuseIdentifier)
    : TemplateCell(style, std::move(reuseIdentifier)),
      titleLabel_(std::make_shared<platform::Label>(platform::Rect(10, 0, 100, kHeight))),
      valueLabel_(valueLabel()) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    titleLabel_->setFont(platform::Font::boldSystemFontOfSize(15));
    contentView()->addSubview(titleLabel_);
    contentView()->addSubview(valueLabel_);
}

void KibClassDetailCell::setTitle(const std::string& title, const std::string& value) {
    titleLabel_->setText(title);
    valueLabel_->setText(value);
    // A reused cell may still have the height of another value, so the frame is set anew.
    valueLabel_->setFrame(platform::Rect(120, 0, kValueWidth, heightFor(value)));
}

double KibClassDetailCell::heightFor(const std::string& value) {
    auto label = valueLabel();
    label->setText(value);
    // A text 54 high gives 74; one 18 high gives 38, which is raised to 44.
    return std::max(kHeight, label->sizeThatFits({kValueWidth, 10000}).height + 20);
}
