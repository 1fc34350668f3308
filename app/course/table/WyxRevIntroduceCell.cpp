/*
 * Shows one block of introduction text in a label that wraps over as many lines as it needs. The
 * constructor ties the label to all four edges of the content view, and setContent replaces the
 * stored string and the styled text together.
 */
#include "app/course/table/WyxRevIntroduceCell.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParagraphStyle.h"

WyxRevIntroduceCell::WyxRevIntroduceCell(platform::TableViewCellStyle style,
                                         std::string reuseIdentifier)
    : platform::TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(platform::Color::colorWithWhite(0.922));
    contentLabel_ = std::make_shared<platform::Label>();
    contentLabel_->setFont(platform::Font::systemFontOfSize(13));
    contentLabel_->setTextColor(platform::Color::colorWithWhite(0.4));
    contentLabel_->setNumberOfLines(0);
    contentView()->addSubview(contentLabel_);
    const auto* content = contentView().get();
    // Top and bottom are both pinned, so the text's height drives the row's: text plus 15 above
    // and 5 below. A content view 375 wide leaves the label 345.
    contentLabel_->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.left().equalTo(content->mas_left()).offset(15);
        make.right().equalTo(content->mas_right()).offset(-15);
        make.top().equalTo(content->mas_top()).offset(15);
        make.bottom().equalTo(content->mas_bottom()).offset(-5);
    });
}

void WyxRevIntroduceCell::setContent(const std::optional<std::string>& content) {
    // Only an absent value becomes kNone; a present but empty string stays empty.
    content_ = content.value_or(kNone);
    if (content_.ends_with("\r\n")) content_.resize(content_.size() - 2);
    platform::TextAttributes attributes;
    attributes.paragraphStyle = platform::ParagraphStyle{};
    attributes.paragraphStyle->lineSpacing = kLineSpacing;
    contentLabel_->setAttributedText(platform::AttributedString(content_, attributes));
    setNeedsLayout();
}
