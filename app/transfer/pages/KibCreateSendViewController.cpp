/*
 * Fits the shared transfer form to the drop-off side. Construction hands the drop-off side to the
 * base class, which keeps the request in its general type. The overrides build a KibSend from a
 * dictionary, or cast the stored request back to one for the engine's apply and update calls, and
 * a successful save goes on to the delegate.
 */
#include "app/transfer/pages/KibCreateSendViewController.h"

#include "app/transfer/KibTransferSide.h"
#include "app/transfer/model/KibSend.h"

KibCreateSendViewController::KibCreateSendViewController()
    : KibTransferFormViewController(KibTransferSide::send()) {}

std::shared_ptr<KibSend> KibCreateSendViewController::send() const {
    // A checked cast: a request of another type gives null, as does an empty one.
    return std::dynamic_pointer_cast<KibSend>(request());
}

KibCreateSendViewController::Request KibCreateSendViewController::makeRequest(
    const nlohmann::json& dictionary) const {
    return makeModel<KibSend>(dictionary);
}

KibHTTPEngine::Request KibCreateSendViewController::callApply(
    const Request& request, KibHTTPEngine::Completion<std::string> done,
    KibHTTPEngine::ErrorBlock error) {
    // Both callbacks are handed over by move and are spent after this call.
    return KibHTTPEngine::sharedEngine()->applySend(std::dynamic_pointer_cast<KibSend>(request),
                                                    std::move(done), std::move(error));
}

KibHTTPEngine::Request KibCreateSendViewController::callUpdate(
    const Request& request, KibHTTPEngine::Completion<std::string> done,
    KibHTTPEngine::ErrorBlock error) {
    return KibHTTPEngine::sharedEngine()->updateSend(std::dynamic_pointer_cast<KibSend>(request),
                                                     std::move(done), std::move(error));
}

void KibCreateSendViewController::reportSaved() {
    // Locked at the moment of reporting, because the delegate may have gone while the request ran.
    if (auto delegate = delegate_.lock()) delegate->createSendSuccess();
}
