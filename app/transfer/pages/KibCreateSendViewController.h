/*
 * Declares the drop-off version of the transfer form. It mirrors the pick-up form: the base class
 * holds the request and drives the form, and the protected overrides supply the KibSend type and
 * the drop-off engine calls. The opener hears of a successful save through the delegate set here.
 */
#pragma once

#include <memory>

#include "app/transfer/pages/KibTransferDelegates.h"
#include "app/transfer/pages/KibTransferFormViewController.h"
#include "platform/ui/WeakRef.h"

#include "app/transfer/model/KibSend.h"

// The drop-off form: "申请送站" or "修改送站信息". Its running request outlives it; a late reply
// finds no form and does nothing.
class KibCreateSendViewController : public KibTransferFormViewController {
  public:
    KibCreateSendViewController();

    // Kept in the base class in its general type; send() recovers the KibSend by a checked cast.
    void setSend(const std::shared_ptr<KibSend>& send) { setRequest(send); }
    std::shared_ptr<KibSend> send() const;
    void setDelegate(platform::WeakRef<KibCreateSendViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

  protected:
    Request makeRequest(const nlohmann::json& dictionary) const override;
    KibHTTPEngine::Request callApply(const Request& request,
                                     KibHTTPEngine::Completion<std::string> done,
                                     KibHTTPEngine::ErrorBlock error) override;
    KibHTTPEngine::Request callUpdate(const Request& request,
                                      KibHTTPEngine::Completion<std::string> done,
                                      KibHTTPEngine::ErrorBlock error) override;
    void reportSaved() override;

  private:
    // A weak reference, so that form and opener do not hold each other alive.
    platform::WeakRef<KibCreateSendViewControllerDelegate> delegate_;
};
