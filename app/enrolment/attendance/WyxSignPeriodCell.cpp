/*
 * Fills the rows for one period of a day: the base sets the icon and text on the left, and the two
 * subclasses word the value on the right.
 */
#include "app/enrolment/attendance/WyxSignPeriodCell.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// Both subclasses share this reuse identifier, so a table has to check the type of a cell it gets
// back.
WyxSignPeriodCell::WyxSignPeriodCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Value1, kIdentifier) {}

const char* WyxSignPeriodCell::iconOf(const std::string& periodText) {
    if (periodText == "上午") return "sign_icon_morning";
    // The match is on the exact text; an empty or unknown period gets the night icon.
    if (periodText == "下午") return "sign_icon_afternoon";
    return "sign_icon_night";
}

void WyxSignPeriodCell::setKey(const std::string& periodText) {
    textLabel()->setText(periodText);
    imageView()->setImage(platform::Image::imageNamed(iconOf(periodText)));
}

void WyxStuSignDetailCell::setValue(long long status) {
    detailTextLabel()->setText(status != 0 ? "已签到" : "未签到");
}

WyxAdminSignDetailCell::WyxAdminSignDetailCell() {
    setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
}

void WyxAdminSignDetailCell::setValue(const std::string& rate) {
    // The rate is appended as given: "80%" reads "签到率80%".
    detailTextLabel()->setText("签到率" + rate);
}
