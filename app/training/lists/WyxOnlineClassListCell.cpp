/*
 * Fills an online row from its class in a single pass that serves both for showing and for
 * measuring it. Unlike the face-to-face row, it works out the day count from the two dates.
 */
#include "app/training/lists/WyxOnlineClassListCell.h"

#include "app/session/helpers/DateHelper.h"
#include "app/session/helpers/NSDateFormatter_Extension.h"
#include "app/training/model/WyxRevClass.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"

WyxOnlineClassListCell::WyxOnlineClassListCell(platform::TableViewCellStyle style,
                                               std::string reuseIdentifier)
    : WyxClassListBaseCell(style, std::move(reuseIdentifier), false) {}

void WyxOnlineClassListCell::setOnlineClass(std::shared_ptr<WyxRevClass> onlineClass) {
    onlineClass_ = std::move(onlineClass);
    if (!onlineClass_) return;
    showOrganiser(platform::Json::text(onlineClass_->org_name()).value_or(""));
    nameLabel()->setText(platform::Json::text(onlineClass_->class_name()).value_or(""));
    const std::string start = platform::Json::text(onlineClass_->start_date()).value_or("");
    const std::string end = platform::Json::text(onlineClass_->end_date()).value_or("");
    showBadge(start);
    // Set in both directions, because a reused row may have been hidden for an earlier class
    // without a start date.
    timeLabel()->setHidden(start.empty());
    // Hiding alone would leave the old text in the layout, and the row would keep its height; the
    // empty text gives that up. Leaving here also keeps an empty start date out of the day
    // calculation.
    if (start.empty()) return timeLabel()->setText("");
    const auto days = NSDateFormatter_Extension::calculateDifferDayWithStartDate(
        *DateHelper::sharedInstence()->yyyy_MM_dd(), start, end);
    timeLabel()->setText(start + "至" + end + " 共 " + days + " 天");
}
