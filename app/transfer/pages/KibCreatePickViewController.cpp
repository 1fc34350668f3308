/*
 * Fits the shared transfer form to the pick-up side. The base class is given the pick-up side at
 * construction and keeps the request in its general type; the overrides here turn that into a
 * KibPick and hand it to the matching engine call. A successful save is passed on to the delegate.
 */
#include "app/transfer/pages/KibCreatePickViewController.h"

#include "app/transfer/KibTransferSide.h"
#include "app/transfer/model/KibPick.h"

KibCreatePickViewController::KibCreatePickViewController()
    : KibTransferFormViewController(KibTransferSide::pick()) {}

std::shared_ptr<KibPick> KibCreatePickViewController::pick() const {
    // Null when the form holds no request or one that is not a KibPick.
    return std::dynamic_pointer_cast<KibPick>(request());
}

KibCreatePickViewController::Request KibCreatePickViewController::makeRequest(
    const nlohmann::json& dictionary) const {
    return makeModel<KibPick>(dictionary);
}

KibHTTPEngine::Request KibCreatePickViewController::callApply(
    const Request& request, KibHTTPEngine::Completion<std::string> done,
    KibHTTPEngine::ErrorBlock error) {
    // The callbacks are moved, so they belong to the engine call afterwards and must not be used
    // here again.
    return KibHTTPEngine::sharedEngine()->applyPick(std::dynamic_pointer_cast<KibPick>(request),
                                                    std::move(done), std::move(error));
}

KibHTTPEngine::Request KibCreatePickViewController::callUpdate(
    const Request& request, KibHTTPEngine::Completion<std::string> done,
    KibHTTPEngine::ErrorBlock error) {
    return KibHTTPEngine::sharedEngine()->updatePick(std::dynamic_pointer_cast<KibPick>(request),
                                                     std::move(done), std::move(error));
}

void KibCreatePickViewController::reportSaved() {
    // The delegate is held weakly, so it may be gone by now; the report is then dropped.
    if (auto delegate = delegate_.lock()) delegate->createPickSuccess();
}
