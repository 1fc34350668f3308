/*
 * Shows a name and a time in a row of three equal columns, the middle one left free. Two record
 * types feed the same row: each setter picks its own name and date values and passes them to one
 * private method, which writes both labels for every record, so nothing of an earlier record stays
 * in a reused cell.
 */
#include "app/transfer/views/KibUserPickCell.h"

#include "app/session/utility/Utility.h"
#include "app/transfer/KibTransferText.h"
#include "app/transfer/model/KibUserPick.h"
#include "app/transfer/model/KibUserSend.h"
#include "app/transfer/views/KibTransferLook.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"

KibUserPickCell::KibUserPickCell(std::string reuseIdentifier)
    : TemplateCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    contentView()->setBackgroundColor(platform::Color::clearColor());
    const double w = KibTransferLook::columnWidth();
    nameLabel_ = KibTransferLook::centredLabel({10, 0, w, 44}, 17, 0.196, false);
    timeLabel_ = KibTransferLook::label({2 * w + 10, 0, w, 44}, 15, 0.467);
    contentView()->addSubview(nameLabel_);
    contentView()->addSubview(timeLabel_);
}

void KibUserPickCell::setUserPick(const std::shared_ptr<KibUserPick>& record) {
    // A null record is ignored, and both labels keep the text they have.
    if (record) show(record->userName(), record->arrivalDate());
}

void KibUserPickCell::setUserSend(const std::shared_ptr<KibUserSend>& record) {
    if (record) show(record->userName(), record->sArrivalDate());
}

void KibUserPickCell::show(const nlohmann::json& name, const nlohmann::json& milliseconds) {
    nameLabel_->setText(KibTransferText::text(name));
    const auto value =
        milliseconds.is_number() ? platform::Json::integer(milliseconds) : std::nullopt;
    // A value that is not a number, has no integer form, or is zero or negative counts as no time.
    // The label is cleared explicitly because the cell may still show another row's time.
    if (!value || *value < 1) {
        timeLabel_->setText("");
        return;
    }
    timeLabel_->setText(Utility::sharedInstence()->dateFormatter1()->stringFromDate(
        static_cast<double>(KibTransferText::seconds(milliseconds))));
}
