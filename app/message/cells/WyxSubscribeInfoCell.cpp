#include "app/message/cells/WyxSubscribeInfoCell.h"

#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"

using platform::Rect;

WyxSubscribeInfoCell::WyxSubscribeInfoCell(platform::TableViewCellStyle style,
                                           std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    keyLabel_ = std::make_shared<platform::Label>(Rect(15, 10, 0, 17));
    keyLabel_->setFont(platform::Font::systemFontOfSize(14));
    keyLabel_->setTextColor(platform::Color::darkGrayColor());
    valueLabel_ = std::make_shared<platform::Label>(Rect(0, 10, 0, 17));
    valueLabel_->setFont(platform::Font::systemFontOfSize(14));
    valueLabel_->setTextColor(platform::Color::grayColor());
    valueLabel_->setNumberOfLines(0);
    contentView()->addSubview(keyLabel_);
    contentView()->addSubview(valueLabel_);
}

void WyxSubscribeInfoCell::setDict(nlohmann::json dict) {
    dict_ = std::move(dict);
    std::string key;
    std::string value;
    if (dict_.is_object() && !dict_.empty()) {
        key = dict_.begin().key();
        value = platform::Json::text(dict_.begin().value()).value_or("");
    }
    keyLabel_->setText(key);
    valueLabel_->setText(value);
    setNeedsLayout();
}

void WyxSubscribeInfoCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    // The key keeps its whole width; the value wraps in what is left.
    const double keyWidth =
        platform::TextMeasurer::widthOfLine(keyLabel_->text(), keyLabel_->font());
    keyLabel_->setFrame(Rect(15, 10, keyWidth, 17));
    const double valueX = 15 + keyWidth + 15;
    const double valueWidth = std::max(bounds.width() - valueX - 15, 0.0);
    valueLabel_->setFrame(Rect(valueX, 10, valueWidth, std::max(bounds.height() - 20, 17.0)));
}
