/*
 * Supplies the pick-up specifics to the shared list: which records a request holds, how one fills
 * a cell and which page opens it. Grouping and table handling stay in the base class.
 */
#include "app/transfer/pages/KibUserPickViewController.h"

#include "app/transfer/KibTransferSide.h"
#include "app/transfer/model/KibPick.h"
#include "app/transfer/pages/KibUserPickDetailViewController.h"
#include "app/transfer/views/KibUserPickCell.h"

KibUserPickViewController::KibUserPickViewController()
    : KibTransferUserListViewController(KibTransferSide::pick()) {}

KibUserPickViewController::Records KibUserPickViewController::recordsOf(
    const KibJsonObject& request) const {
    const auto* pick = dynamic_cast<const KibPick*>(&request);
    // A request of another type, or one without a list, counts as having no records.
    if (!pick || !pick->userPicks()) return {};
    // The range constructor copies pointers, so the list shares its records with the request.
    return {pick->userPicks()->begin(), pick->userPicks()->end()};
}

void KibUserPickViewController::fill(KibUserPickCell& cell,
                                     const std::shared_ptr<KibJsonObject>& record) {
    cell.setUserPick(std::dynamic_pointer_cast<KibUserPick>(record));
}

std::shared_ptr<KibTransferUserDetailViewController> KibUserPickViewController::makeDetail() {
    return platform::make<KibUserPickDetailViewController>();
}
