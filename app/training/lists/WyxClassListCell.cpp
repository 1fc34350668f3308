/*
 * Fills a face-to-face row from its class. The texts that can change the row's height are set by
 * one method, which the height calculator can call alone; showing a class runs that method first
 * and then adds the badge and its colour.
 */
#include "app/training/lists/WyxClassListCell.h"

#include "app/session/utility/Utility.h"
#include "app/training/lists/WyxClassListBadge.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"

namespace {

// A value that has no text becomes an empty one, so a missing field leaves a gap in its line and
// the rest is still shown.
std::string textOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

}  // namespace

WyxClassListCell::WyxClassListCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : WyxClassListBaseCell(style, std::move(reuseIdentifier), true) {}

void WyxClassListCell::configureHeight(const KibClass& klass) {
    showOrganiser(textOf(klass.org_name()));
    // Reads like "2024-03-01至2024-03-05 共5天"; the day count comes from the class and is not worked
    // out from the dates.
    timeLabel()->setText(textOf(klass.start_date()) + "至" + textOf(klass.end_date()) + " 共" +
                         textOf(klass.trainTimeLength()) + "天");
    nameLabel()->setText(textOf(klass.class_name()));
    addressLabel()->setText(textOf(klass.class_address()));
}

void WyxClassListCell::setTrainClass(std::shared_ptr<KibClass> trainClass) {
    trainClass_ = std::move(trainClass);
    if (!trainClass_) return;
    configureHeight(*trainClass_);
    // The badge must be filled before the colour is asked for, because getLeftViewColor reads the
    // year back from the badge's label.
    showBadge(textOf(trainClass_->start_date()));
    leftView()->setBackgroundColor(getLeftViewColor());
}

platform::Color WyxClassListCell::getLeftViewColor() const {
    return WyxClassListBadge::colorOfYear(yaerLabel()->text(),
                                          Utility::sharedInstence()->getThisYear());
}
