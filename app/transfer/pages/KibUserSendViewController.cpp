/*
 * Supplies the drop-off specifics to the shared list: which records a request holds, how one fills
 * a cell and which page opens it. The cell class is the one the pick-up list uses.
 */
#include "app/transfer/pages/KibUserSendViewController.h"

#include "app/transfer/KibTransferSide.h"
#include "app/transfer/model/KibSend.h"
#include "app/transfer/pages/KibUserSendDetailViewController.h"
#include "app/transfer/views/KibUserPickCell.h"

KibUserSendViewController::KibUserSendViewController()
    : KibTransferUserListViewController(KibTransferSide::send()) {}

KibUserSendViewController::Records KibUserSendViewController::recordsOf(
    const KibJsonObject& request) const {
    const auto* send = dynamic_cast<const KibSend*>(&request);
    // A request of another type, or one without a list, yields no records.
    if (!send || !send->userSends()) return {};
    return {send->userSends()->begin(), send->userSends()->end()};
}

void KibUserSendViewController::fill(KibUserPickCell& cell,
                                     const std::shared_ptr<KibJsonObject>& record) {
    // The cast gives null for a record of another type, and the cell receives that null.
    cell.setUserSend(std::dynamic_pointer_cast<KibUserSend>(record));
}

std::shared_ptr<KibTransferUserDetailViewController> KibUserSendViewController::makeDetail() {
    return platform::make<KibUserSendDetailViewController>();
}
