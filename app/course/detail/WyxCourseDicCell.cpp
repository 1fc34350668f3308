/*
 * Draws one item as an icon followed by its name, both centred vertically. Filling a cell takes
 * two calls in order: setCourseDetail stores the item and its name, then changeSelect sets the
 * colour and picks the icon from the stored item. Each asks for a new layout, because the icon's
 * size decides where the name starts.
 */
#include "app/course/detail/WyxCourseDicCell.h"

#include "app/course/model/KibCourseDetail.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

WyxCourseDicCell::WyxCourseDicCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    iconView_ = std::make_shared<platform::ImageView>();
    nameLabel_ = std::make_shared<platform::Label>();
    nameLabel_->setFont(platform::Font::systemFontOfSize(13));
    nameLabel_->setTextColor(platform::Color::colorWithWhite(0.506));
    contentView()->addSubview(iconView_);
    contentView()->addSubview(nameLabel_);
}

// Leaves the icon alone, so a changeSelect has to follow. A null item clears the name.
void WyxCourseDicCell::setCourseDetail(std::shared_ptr<KibCourseDetail> detail) {
    courseDetail_ = std::move(detail);
    nameLabel_->setText(courseDetail_ ? platform::Json::text(courseDetail_->name()).value_or("")
                                      : std::string());
    setNeedsLayout();
}

void WyxCourseDicCell::changeSelect(bool selected) {
    nameLabel_->setTextColor(selected ? platform::Color::colorWithRed(0.937, 0.278, 0.278)
                                      : platform::Color::colorWithWhite(0.6));
    const long long type = courseDetail_ ? courseDetail_->type() : 0;
    const char* icon = type == KibCourseDetail::kVideoType      ? kVideoIcon
                       : type == KibCourseDetail::kDocumentType ? kDocumentIcon
                                                                : nullptr;
    iconView_->setImage(icon ? platform::Image::imageNamed(icon) : nullptr);
    setNeedsLayout();
}

// Without an image the icon counts as 0 by 0 and the name starts at 21 + 0 + 3 = 24. With an icon
// 14 wide it starts at 38, and in a content view 320 wide the name gets 320 - 5 - 38 = 277. The
// width stops at 0 in a very narrow cell.
void WyxCourseDicCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    const auto image = iconView_->image();
    const double iconWidth = image ? image->size().width : 0;
    const double iconHeight = image ? image->size().height : 0;
    iconView_->setFrame({21, (bounds.height() - iconHeight) / 2, iconWidth, iconHeight});
    const double left = 21 + iconWidth + 3;
    const double height = nameLabel_->sizeThatFits({bounds.width(), bounds.height()}).height;
    nameLabel_->setFrame(
        {left, (bounds.height() - height) / 2, std::max(0.0, bounds.width() - 5 - left), height});
}
