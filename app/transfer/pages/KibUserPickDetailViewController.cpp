/*
 * Loads one pick-up record and sends the receipt for it in a single tap. The base page drives it
 * through the virtual hooks: callInfo supplies the request that fetches a record, and a tap on the
 * receipt button reaches receiptPick. On success the page leaves the navigation stack and then
 * tells its listener.
 */
#include "app/transfer/pages/KibUserPickDetailViewController.h"

#include "app/gateway/OrvHTTPRequest.h"
#include "app/transfer/KibTransferSide.h"
#include "app/transfer/KibTransferText.h"
#include "app/transfer/model/KibUserPick.h"
#include "app/transfer/pages/KibTransferUserListViewController.h"
#include "platform/ui/NavigationController.h"

KibUserPickDetailViewController::KibUserPickDetailViewController()
    : KibTransferUserDetailViewController(KibTransferSide::pick()) {}

std::shared_ptr<KibUserPick> KibUserPickDetailViewController::userPick() const {
    // Null when no record is set or it is of another type, so callers check before using it.
    return std::dynamic_pointer_cast<KibUserPick>(record());
}

KibHTTPEngine::Request KibUserPickDetailViewController::callInfo(const std::string& classId,
                                                                 const std::string& userId,
                                                                 Fetched fetched,
                                                                 KibHTTPEngine::ErrorBlock error) {
    // The wrapper lambda passes the typed record on as the base class's general one.
    return KibHTTPEngine::sharedEngine()->getUserPickInfoWithClassId(
        classId, userId, [fetched](const std::shared_ptr<KibUserPick>& record) { fetched(record); },
        std::move(error));
}

void KibUserPickDetailViewController::receiptPick() {
    const auto record = userPick();
    // Both callbacks hold the page weakly: a reply that arrives after the page is gone neither
    // navigates nor shows an error.
    platform::WeakRef<KibUserPickDetailViewController> weakSelf(this);
    receiptPickRequest_ = KibHTTPEngine::sharedEngine()->receiptPickWithClassId(
        classId(), KibTransferText::text(record ? record->userId() : nullptr),
        [weakSelf](const std::string&) {
            auto self = weakSelf.lock();
            if (!self) return;
            // Taken before the pop, then told after it.
            auto listener = self->listener();
            if (auto* navigation = self->navigationController())
                navigation->popViewControllerAnimated(true);
            if (listener) listener->receiptSent();
        },
        [weakSelf](const OrvRequestError& error) {
            if (weakSelf.lock()) showError(error);
        });
}

void KibUserPickDetailViewController::cancelReceipt() {
    // The handle is empty until a receipt has been sent.
    if (receiptPickRequest_) receiptPickRequest_->cancel();
}
