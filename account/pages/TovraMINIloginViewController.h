#pragma once

#include <cstdint>
#include <memory>

#include "account/pages/TovraHTMLLoadViewController.h"
#include "platform/ui/Rect.h"

// The floating ("mini") login window: the module's mini pages ("mini_login.html",
// "mini_sms_login.html", "mini_auto_login.html", "mini_error.html") in a web view that is a box
// in the middle of the screen over the app's page. It answers the bridge, runs the scripts, the
// progress and the ends of the full-screen page; what it adds is the box: its geometry, its
// full-screen mode while a trusted outside page is in view (turned by ±π/2 in landscape, with no
// autorotation then), the touch outside it that cancels, and its shrinking before the outcome.
// It never presents itself: the request layer puts it in a window of the module's own, and the
// login module takes that window down.
class TovraMINIloginViewController : public TovraHTMLLoadViewController {
  public:
    static constexpr double kShrinkSeconds = 0.5;

    // The box in points for a screen of (w, h): ⌊w × 0.8⌋ × ⌊h × 0.48⌋ upright, ⌊w × 0.45⌋ ×
    // ⌊h × 0.85⌋ lying.
    static platform::Size normalBox(platform::Size screen, bool landscape);
    // Where the box's centre goes: the middle, but on the 1125 × 2436-pixel screen from system
    // 11 on clear of its sensor housing and home indicator (safe is the view's safe-area frame
    // size, orientation the status bar's).
    static platform::Point centrePoint(platform::Size size, platform::Size safe, int orientation,
                                       bool notchedScreen);
    // Whether the screen is the 1125 × 2436-pixel one and the system 11 or later.
    static bool isNotchedScreen();

    void setWebView(std::shared_ptr<platform::WebView> webView) { webView_ = std::move(webView); }
    bool miniShouldAutorotate() const { return miniShouldAutorotate_; }
    void setMiniShouldAutorotate(bool on) { miniShouldAutorotate_ = on; }
    void setMiniSupportedInterfaceOrientations(platform::InterfaceOrientationMask mask) {
        miniSupported_ = mask;
    }
    void setMiniPreferredInterfaceOrientationForPresentation(std::int64_t orientation) {
        miniPreferred_ = orientation;
    }
    std::int64_t miniPreferredInterfaceOrientationForPresentation() const { return miniPreferred_; }
    bool loadOutsideUrl() const { return loadOutsideUrl_; }
    double webviewTransferdAngle() const { return angle_; }

    bool shouldAutorotate() const override { return miniShouldAutorotate_ && !loadOutsideUrl_; }
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override {
        return miniSupported_;
    }
    bool prefersStatusBarHidden() const override { return true; }

    // The backdrop around the box takes a tap as a touch that ends the login.
    void loadView() override;
    void viewDidAppear(bool animated) override;
    void touchesBegan(const platform::Touches& touches) override;
    // The platform's rotation: the box for the new size, centred, alongside the turn.
    void viewWillTransitionToSize(
        platform::Size size, platform::ViewControllerTransitionCoordinator& coordinator) override;
    // Into (true) or out of full-screen mode.
    void startAnimator(bool fullScreen);
    void dismissViewControllerWhenCancel();

  protected:
    bool isLocalPageName(const std::string& name) const override;
    std::string errorPageName() const override { return "mini_error.html"; }
    bool miniForm() const override { return true; }
    bool replacesOutsidePage(const std::string&) const override { return false; }
    void willLoadOutsidePage() override;
    void didUpdateContext() override;
    void makeWebView() override;
    void loadFirstPage() override {}
    void endWith(const std::optional<Json>& result,
                 const std::optional<TovraError>& error) override;

  private:
    static int statusBarOrientation();
    static bool isLandscape(int orientation) { return orientation == 3 || orientation == 4; }
    platform::Size safeSize() const;
    void layoutBox(platform::Size bounds, platform::Point centre);
    void layoutNormalBox();
    void leaveFullScreen();
    void setProgressFrame();

    bool miniShouldAutorotate_ = true;
    platform::InterfaceOrientationMask miniSupported_ =
        platform::interface_orientation_mask::AllButUpsideDown;
    std::int64_t miniPreferred_ = 1;
    bool loadOutsideUrl_ = false;
    double angle_ = 0;
    int origanlOrientation_ = 1;
    // Turns the box has heard of, so that leaving full screen knows whether one laid it out.
    long transitions_ = 0;
    bool ending_ = false;
};
