/*
 * Fits the shared detail page to the drop-off side. The base keeps the request and builds the
 * other rows; for its third section it calls back here for the status cell and its height, both
 * taken from the same typed view of the request.
 */
#include "app/transfer/pages/KibSendDetailViewController.h"

#include "app/transfer/KibTransferSide.h"
#include "app/transfer/model/KibSend.h"
#include "app/transfer/pages/KibSendViewController.h"
#include "app/transfer/views/KibSendStatusCell.h"

KibSendDetailViewController::KibSendDetailViewController()
    : KibTransferDetailViewController(KibTransferSide::send()) {}

std::shared_ptr<KibSend> KibSendDetailViewController::send() const {
    // Gives null both when no request is set and when it is of another type, so callers test the
    // result.
    return std::dynamic_pointer_cast<KibSend>(request());
}

void KibSendDetailViewController::setSendVC(const std::shared_ptr<KibSendViewController>& owner) {
    setOwner(std::static_pointer_cast<KibTransferStateViewController>(owner));
}

double KibSendDetailViewController::statusRowHeight() const {
    const auto model = send();
    // The condition covers the whole comparison, so a null model gets 100, like a status other
    // than "2".
    return model && model->sendStatus() == "2" ? 140 : 100;
}

std::shared_ptr<platform::TableViewCell> KibSendDetailViewController::statusCell(
    platform::TableView& table) {
    auto cell = std::dynamic_pointer_cast<KibSendStatusCell>(
        table.dequeueReusableCellWithIdentifier(KibSendStatusCell::kIdentifier));
    if (!cell) cell = std::make_shared<KibSendStatusCell>();
    const auto model = send();
    if (model) {
        cell->setStatus(model->sendStatus(), model->sAcceptDate(), model->sendContactName(),
                        model->sendContactPhone(), model->sDepartureTime(),
                        model->sDepartureAddr());
    }
    return cell;
}
