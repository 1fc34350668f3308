/*
 * Lays out a single grey line of text that cannot be highlighted by selection, with a border line
 * on the cell.
 */
#include "app/enrolment/cells/SignupCompanyTableViewCell.h"

#include "app/session/extensions/UIView_Extension.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

SignupCompanyTableViewCell::SignupCompanyTableViewCell(platform::TableViewCellStyle style,
                                                       std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // 345 is a 375-wide cell less 15 on both sides; the flexible width lets the label follow a
    // cell of another width.
    label_ = std::make_shared<platform::Label>(platform::Rect{15, 0, 345, kHeight});
    label_->setFont(platform::Font::systemFontOfSize(13));
    label_->setTextColor(platform::Color::grayColor());
    label_->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
    contentView()->addSubview(label_);
    UIView_Extension::addBorderLine(*this, 1);
}
