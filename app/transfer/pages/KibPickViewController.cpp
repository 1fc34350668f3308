/*
 * Fits the shared state page to the pick-up side. The base class works with a general request and
 * asks this class for the engine calls and for the pages to present: the form, the organiser's
 * list and the trainee's own detail page. The form reports back through the delegate interface
 * that this class implements.
 */
#include "app/transfer/pages/KibPickViewController.h"

#include "app/transfer/model/KibPick.h"
#include "app/transfer/pages/KibCreatePickViewController.h"
#include "app/transfer/pages/KibPickDetailViewController.h"
#include "app/transfer/pages/KibUserPickViewController.h"

KibPickViewController::KibPickViewController()
    : KibTransferStateViewController(KibTransferSide::pick()) {}

std::shared_ptr<KibPick> KibPickViewController::pick() const {
    // Null when no request is held or when it is not a KibPick.
    return std::dynamic_pointer_cast<KibPick>(request());
}

KibHTTPEngine::Request KibPickViewController::callInfo(const std::string& classId, Fetched fetched,
                                                       KibHTTPEngine::ErrorBlock error) {
    // The engine answers with a KibPick, while the base class's callback takes the general
    // request; the lambda bridges the two. It copies the callback, so it stays valid after this
    // method returns.
    return KibHTTPEngine::sharedEngine()->getPickInfoWithClassId(
        classId, [fetched](const std::shared_ptr<KibPick>& pick) { fetched(pick); },
        std::move(error));
}

KibHTTPEngine::Request KibPickViewController::callRefuse(
    const std::string& classId, KibHTTPEngine::Completion<std::string> done,
    KibHTTPEngine::ErrorBlock error) {
    return KibHTTPEngine::sharedEngine()->refusePickWithClassId(classId, std::move(done),
                                                                std::move(error));
}

std::shared_ptr<KibTransferFormViewController> KibPickViewController::makeForm(
    const Request& request) {
    auto form = platform::make<KibCreatePickViewController>();
    // A successful save returns through this delegate to createPickSuccess(). The form holds it
    // weakly, so it does not keep this page alive.
    form->setDelegate(this);
    // A null request stays null through the cast, so the form is then given no pick-up request.
    form->setPick(std::dynamic_pointer_cast<KibPick>(request));
    return form;
}

std::shared_ptr<KibTransferUserListViewController> KibPickViewController::makeAdminPage() {
    return platform::make<KibUserPickViewController>();
}

std::shared_ptr<KibTransferDetailViewController> KibPickViewController::makeStudentPage() {
    return platform::make<KibPickDetailViewController>();
}
