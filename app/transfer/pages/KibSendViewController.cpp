/*
 * Supplies the drop-off half of the shared segment page: its typed server calls and the pages it
 * shows. The base decides when to fetch, refuse or open a page and works with the general request
 * type, so the overrides here convert between that type and the drop-off model.
 */
#include "app/transfer/pages/KibSendViewController.h"

#include "app/transfer/model/KibSend.h"
#include "app/transfer/pages/KibCreateSendViewController.h"
#include "app/transfer/pages/KibSendDetailViewController.h"
#include "app/transfer/pages/KibUserSendViewController.h"

KibSendViewController::KibSendViewController()
    : KibTransferStateViewController(KibTransferSide::send()) {}

std::shared_ptr<KibSend> KibSendViewController::send() const {
    return std::dynamic_pointer_cast<KibSend>(request());
}

KibHTTPEngine::Request KibSendViewController::callInfo(const std::string& classId, Fetched fetched,
                                                       KibHTTPEngine::ErrorBlock error) {
    return KibHTTPEngine::sharedEngine()->getSendInfoWithClassId(
        classId, [fetched](const std::shared_ptr<KibSend>& send) { fetched(send); },
        std::move(error));
}

KibHTTPEngine::Request KibSendViewController::callRefuse(
    const std::string& classId, KibHTTPEngine::Completion<std::string> done,
    KibHTTPEngine::ErrorBlock error) {
    return KibHTTPEngine::sharedEngine()->refuseSendWithClassId(classId, std::move(done),
                                                                std::move(error));
}

std::shared_ptr<KibTransferFormViewController> KibSendViewController::makeForm(
    const Request& request) {
    auto form = platform::make<KibCreateSendViewController>();
    form->setDelegate(this);
    // A failed or null cast passes null on; in the form base a null request means a new entry, not
    // an update.
    form->setSend(std::dynamic_pointer_cast<KibSend>(request));
    return form;
}

std::shared_ptr<KibTransferUserListViewController> KibSendViewController::makeAdminPage() {
    return platform::make<KibUserSendViewController>();
}

std::shared_ptr<KibTransferDetailViewController> KibSendViewController::makeStudentPage() {
    return platform::make<KibSendDetailViewController>();
}
