/*
 * Switches three stacked labels between a single waiting message and an arranged state with time
 * and contact. The constructor only places the labels; setStatus gives them their text, visibility
 * and frames, and each branch restores what the other changed, so a cell can go back and forth.
 */
#include "app/transfer/views/KibPickStatusCell.h"

#include "app/transfer/KibTransferText.h"
#include "app/transfer/views/KibTransferLook.h"
#include "platform/ui/Label.h"

KibPickStatusCell::KibPickStatusCell(std::string reuseIdentifier)
    : TemplateCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    const double width = KibTransferLook::screenWidth();
    // The three bands fill 100 points: 0 to 40, 40 to 70 and 70 to 100.
    statusLabel_ = KibTransferLook::centredLabel({0, 0, width, 40}, 17, 0.196, true);
    timeLabel_ = KibTransferLook::centredLabel({0, 40, width, 30}, 15, 0.467, false);
    userLabel_ = KibTransferLook::centredLabel({0, 70, width, 30}, 15, 0.196, true);
    contentView()->addSubview(statusLabel_);
    contentView()->addSubview(timeLabel_);
    contentView()->addSubview(userLabel_);
}

std::string KibPickStatusCell::contactText(const nlohmann::json& name,
                                           const nlohmann::json& phone) {
    return "接送站联系人：" + KibTransferText::text(name) + "  " + KibTransferText::text(phone);
}

void KibPickStatusCell::setStatus(const nlohmann::json& status, const nlohmann::json& acceptDate,
                                  const nlohmann::json& contactName,
                                  const nlohmann::json& contactPhone) {
    const double width = KibTransferLook::screenWidth();
    // Statuses are compared as JSON strings: "3" is waiting, while the number 3 matches neither
    // branch.
    if (isWaiting(status)) {
        timeLabel_->setHidden(true);
        userLabel_->setHidden(true);
        statusLabel_->setText(kWaiting);
        // The lone message takes the full 100 points, so it sits centred over all three bands.
        statusLabel_->setFrame({0, 0, width, 100});
    } else if (status == "2") {
        timeLabel_->setHidden(false);
        userLabel_->setHidden(false);
        // Shrinks the label back to its band after a waiting state, or it would cover the two
        // labels below.
        statusLabel_->setFrame({0, 0, width, 40});
        statusLabel_->setText(kArranged);
        timeLabel_->setText("受理时间：" + KibTransferText::format(acceptDate, "yyyy-MM-dd HH:mm"));
        userLabel_->setText(contactText(contactName, contactPhone));
    }
}
