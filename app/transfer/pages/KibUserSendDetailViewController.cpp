/*
 * Shows one drop-off record and hands the receipt over to a separate page. Tapping the button
 * pushes that page with this one as its delegate; its success comes back through
 * receiptSendSuccess, which updates the list and this page without leaving it.
 */
#include "app/transfer/pages/KibUserSendDetailViewController.h"

#include "app/transfer/KibTransferSide.h"
#include "app/transfer/KibTransferText.h"
#include "app/transfer/model/KibUserSend.h"
#include "app/transfer/pages/KibReceiptViewController.h"
#include "app/transfer/pages/KibTransferUserListViewController.h"
#include "platform/ui/NavigationController.h"

KibUserSendDetailViewController::KibUserSendDetailViewController()
    : KibTransferUserDetailViewController(KibTransferSide::send()) {}

std::shared_ptr<KibUserSend> KibUserSendDetailViewController::userSend() const {
    // Null when the record is unset or of another type.
    return std::dynamic_pointer_cast<KibUserSend>(record());
}

KibHTTPEngine::Request KibUserSendDetailViewController::callInfo(const std::string& classId,
                                                                 const std::string& userId,
                                                                 Fetched fetched,
                                                                 KibHTTPEngine::ErrorBlock error) {
    return KibHTTPEngine::sharedEngine()->getUserSendInfoWithClassId(
        classId, userId, [fetched](const std::shared_ptr<KibUserSend>& record) { fetched(record); },
        std::move(error));
}

void KibUserSendDetailViewController::didReceiptButtonClicked() {
    const auto record = userSend();
    auto receipt = platform::make<KibReceiptViewController>();
    // The receipt page needs both ids before it is shown; a missing record goes through the text
    // helper as null.
    receipt->setClassId(classId(), KibTransferText::text(record ? record->userId() : nullptr));
    receipt->setDelegate(this);
    // Outside a navigation stack nothing is pushed and the tap has no visible effect.
    if (auto* navigation = navigationController()) navigation->pushViewController(receipt, true);
}

void KibUserSendDetailViewController::receiptSendSuccess() {
    if (auto list = listener()) list->receiptSent();
    fetch();
    // Set last, so nothing fetch() does before it returns can replace this status.
    setStatusString(kReceiptDone);
}
