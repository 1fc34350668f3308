#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/framework/base/TemplateViewController.h"
#include "app/framework/circles/ZoneCertificationViewControllerDelegate.h"
#include "app/gateway/OrvHTTPRequest.h"
#include "platform/ui/WeakRef.h"

namespace platform {
class Button;
class Label;
class TextField;
}  // namespace platform

class ZoneCircle;

// Lets someone outside the organisation enter a circle by typing its verification code. The
// owner sets the circle and a listener or the two callbacks, wraps the page in a navigation
// controller and presents it; the outcome is reported once the page has been dismissed,
// callbacks before the listener.
class ZoneCertificationViewController : public TemplateViewController {
  public:
    static constexpr const char* kClassName = "ZoneCertificationViewController";
    using Block = std::function<void()>;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // Going back from the page is cancelling it, so the owner always hears the outcome.
    void didBackButtonClicked() override;

    const std::shared_ptr<ZoneCircle>& zoneCircle() const { return zoneCircle_; }
    void setZoneCircle(std::shared_ptr<ZoneCircle> circle);
    const Block& verifySuccessedBlock() const { return verifySuccessedBlock_; }
    void setVerifySuccessedBlock(Block block) { verifySuccessedBlock_ = std::move(block); }
    const Block& verifyCancelledBlock() const { return verifyCancelledBlock_; }
    void setVerifyCancelledBlock(Block block) { verifyCancelledBlock_ = std::move(block); }
    std::shared_ptr<ZoneCertificationViewControllerDelegate> delegate() const {
        return delegate_.lock();
    }
    void setDelegate(platform::WeakRef<ZoneCertificationViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // The layout's parts.
    std::shared_ptr<platform::Label> zoneLabel() const { return zoneLabel_.lock(); }
    std::shared_ptr<platform::TextField> textField() const { return textField_.lock(); }
    std::shared_ptr<platform::Button> doneButton() const { return doneButton_.lock(); }
    const std::shared_ptr<OrvHTTPRequest>& codeVerifyRequest() const { return codeVerifyRequest_; }

    void handleSingleTap();
    void cancelButtonClicked();
    void didDownButtonClicked(platform::Button& sender);

  private:
    friend struct ZoneCertificationViewControllerLayout;

    void initNavigationBar();
    void initView();
    void verifySucceeded();
    void verifyFailed(const std::string& message);

    std::shared_ptr<ZoneCircle> zoneCircle_;
    Block verifySuccessedBlock_;
    Block verifyCancelledBlock_;
    platform::WeakRef<ZoneCertificationViewControllerDelegate> delegate_;
    std::weak_ptr<platform::Label> zoneLabel_;
    std::weak_ptr<platform::TextField> textField_;
    std::weak_ptr<platform::Button> doneButton_;
    std::shared_ptr<OrvHTTPRequest> codeVerifyRequest_;
};
