/*
 * Keeps two overlapping layouts in one cell and shows one at a time. The waiting message is
 * written once in the constructor; the confirmed layout stacks time, contact and a departure
 * block. setStatus first flips visibility and then, for a confirmed request only, fills in the
 * texts. Waiting text, status test and contact line come from the pick-up status cell, so changes
 * there show here too.
 */
#include "app/transfer/views/KibSendStatusCell.h"

#include "app/transfer/KibTransferText.h"
#include "app/transfer/views/KibPickStatusCell.h"
#include "app/transfer/views/KibTransferLook.h"
#include "platform/ui/Label.h"

namespace {

constexpr const char* kDateTime = "yyyy-MM-dd HH:mm";

std::shared_ptr<platform::View> rule(double y, double width) {
    auto line = std::make_shared<platform::View>(platform::Rect{10, y, width - 20, 0.5});
    line->setBackgroundColor(platform::Color::colorWithWhite(0.8));
    return line;
}

}  // namespace

KibSendStatusCell::KibSendStatusCell(std::string reuseIdentifier)
    : TemplateCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    const double width = KibTransferLook::screenWidth();
    statusLabel_ = KibTransferLook::centredLabel({0, 0, width, 100}, 17, 0.196, true);
    statusLabel_->setText(KibPickStatusCell::kWaiting);
    // Starts at the top, in the same space as the waiting message, which is why the two are never
    // meant to show together.
    timeLabel_ = KibTransferLook::centredLabel({0, 0, width, 30}, 15, 0.467, false);
    userLabel_ = KibTransferLook::centredLabel({0, 30, width, 30}, 15, 0.196, true);
    contentView()->addSubview(statusLabel_);
    contentView()->addSubview(timeLabel_);
    contentView()->addSubview(userLabel_);
    buildDepartureView(width);
}

void KibSendStatusCell::buildDepartureView(double width) {
    // Follows the two 30-point labels: the block runs from 60 to 140, making the confirmed layout
    // taller than the 100-point waiting message.
    departureView_ = std::make_shared<platform::View>(platform::Rect{0, 60, width, 80});
    departureView_->setBackgroundColor(platform::Color::clearColor());
    auto timeTitle = KibTransferLook::label({10, 0, 80, 40}, 15, 0.467);
    timeTitle->setText("出发时间");
    auto addrTitle = KibTransferLook::label({10, 40, 80, 40}, 15, 0.467);
    addrTitle->setText("出发地点");
    departureTimeLabel_ = KibTransferLook::label({100, 0, 200, 40}, 17, 0.196);
    departureAddrLabel_ = KibTransferLook::label({100, 40, 200, 40}, 17, 0.196);
    departureView_->addSubview(timeTitle);
    departureView_->addSubview(departureTimeLabel_);
    // Separates the two 40-point rows.
    departureView_->addSubview(rule(40, width));
    departureView_->addSubview(addrTitle);
    departureView_->addSubview(departureAddrLabel_);
    // 79.5 plus the half-point thickness ends exactly at the block's height of 80.
    departureView_->addSubview(rule(79.5, width));
    contentView()->addSubview(departureView_);
}

void KibSendStatusCell::setStatus(const nlohmann::json& status, const nlohmann::json& acceptDate,
                                  const nlohmann::json& contactName,
                                  const nlohmann::json& contactPhone,
                                  const nlohmann::json& departureTime,
                                  const nlohmann::json& departureAddr) {
    const bool waiting = KibPickStatusCell::isWaiting(status);
    // Leaves before any label is touched, so an unhandled status keeps the previous layout and
    // texts.
    if (!waiting && status != "2") return;
    timeLabel_->setHidden(waiting);
    userLabel_->setHidden(waiting);
    departureView_->setHidden(waiting);
    statusLabel_->setHidden(!waiting);
    // Old texts stay in the hidden labels; the next "2" overwrites all four.
    if (waiting) return;
    timeLabel_->setText("确认时间：" + KibTransferText::format(acceptDate, kDateTime));
    userLabel_->setText(KibPickStatusCell::contactText(contactName, contactPhone));
    departureAddrLabel_->setText(KibTransferText::text(departureAddr));
    departureTimeLabel_->setText(KibTransferText::format(departureTime, kDateTime));
}
