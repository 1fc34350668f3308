/*
 * Declares the pick-up version of the transfer form. An opener sets the request and a delegate
 * through the public setters, while the protected overrides are the points where the shared form
 * needs a KibPick or a pick-up engine call. The request itself lives in the base class, so this
 * class adds nothing but the delegate.
 */
#pragma once

#include <memory>

#include "app/transfer/pages/KibTransferDelegates.h"
#include "app/transfer/pages/KibTransferFormViewController.h"
#include "platform/ui/WeakRef.h"

#include "app/transfer/model/KibPick.h"

// The pick-up form: "申请接站" or "修改接站信息". Leaving it cancels its running request.
class KibCreatePickViewController : public KibTransferFormViewController {
  public:
    KibCreatePickViewController();

    // Stored through the base class, so pick() has to cast it back to KibPick.
    void setPick(const std::shared_ptr<KibPick>& pick) { setRequest(pick); }
    std::shared_ptr<KibPick> pick() const;
    void setDelegate(platform::WeakRef<KibCreatePickViewControllerDelegate> delegate) {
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
    // Weak, so the form does not keep alive the page that opened it.
    platform::WeakRef<KibCreatePickViewControllerDelegate> delegate_;
};
