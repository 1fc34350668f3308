/*
 * Lays out a web view as a centred box over a backdrop, enlarges it while an outside page is in
 * view, and shrinks it when the login ends. didUpdateContext compares the current address with
 * loadOutsideUrl_ and, on a change, has startAnimator enter or leave full screen. Layout goes
 * through normalBox and centrePoint, fed with the screen size and status bar orientation. The
 * rotation callback counts turns in transitions_, which leaveFullScreen reads to learn whether a
 * forced turn has already placed the box. endWith lets just the first outcome through.
 */
#include "account/pages/TovraMINIloginViewController.h"

#include <cmath>

#include "account/core/TovraUtil.h"
#include "account/crypto/TovraCryptoBridge.h"
#include "platform/ui/AffineTransform.h"
#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewControllerTransitionCoordinator.h"
#include "platform/web/WebAddress.h"

namespace {

constexpr const char* kMiniPages[] = {"mini_auto_login.html", "mini_error.html", "mini_login.html",
                                      "mini_sms_login.html"};
// This is π/2 radians, a quarter of a full circle.
constexpr double kHalfTurn = 3.14159265358979323846 / 2;

// The window's own view: a tap that reaches it (outside the box) counts as taken, since its
// touch already ended the login.
class Backdrop : public platform::View {
  public:
    using platform::View::View;
    bool receiveTap() override { return true; }
};

platform::Size screenSize() {
    return platform::Screen::mainScreen().bounds().size;
}

}  // namespace

// An upright 375 × 812 screen gives a 300 × 389 box; lying, 812 × 375 gives 365 × 318. Rounding
// down keeps the sides whole.
platform::Size TovraMINIloginViewController::normalBox(platform::Size screen, bool landscape) {
    if (landscape) return {std::floor(screen.width * 0.45), std::floor(screen.height * 0.85)};
    return {std::floor(screen.width * 0.8), std::floor(screen.height * 0.48)};
}

platform::Point TovraMINIloginViewController::centrePoint(platform::Size size, platform::Size safe,
                                                          int orientation, bool notchedScreen) {
    // The margins are taken off first and the middle of the rest is shifted past the leading one.
    // Upright at 375 × 812, y is (812 − 78) / 2 + 44 = 411, not 406; lying at 812 × 375 the centre
    // is (406, 177). The safe size matters in case 2 alone, and an unlisted orientation gives the
    // origin.
    if (!notchedScreen) return {size.width / 2, size.height / 2};
    switch (orientation) {
        case 1:
            return {size.width / 2, (size.height - 44 - 34) / 2 + 44};
        case 2:
            return {safe.width / 2, safe.height / 2 + 44};
        case 3:
        case 4:
            return {(size.width - 44 - 44) / 2 + 44, (size.height - 21) / 2};
        default:
            return {0, 0};
    }
}

bool TovraMINIloginViewController::isNotchedScreen() {
    const auto pixels = platform::Screen::mainScreen().pixelSize();
    // Both orders are accepted, so the answer is the same if the pixel size is reported turned.
    const bool notched = (pixels.width == 1125 && pixels.height == 2436) ||
                         (pixels.width == 2436 && pixels.height == 1125);
    return notched && platform::Device::currentDevice().systemVersionNumber() >= 11;
}

int TovraMINIloginViewController::statusBarOrientation() {
    return static_cast<int>(platform::Application::sharedApplication().statusBarOrientation());
}

platform::Size TovraMINIloginViewController::safeSize() const {
    return platform::safeAreaLayoutFrame(*const_cast<TovraMINIloginViewController*>(this)->view())
        .size;
}

bool TovraMINIloginViewController::isLocalPageName(const std::string& name) const {
    for (const char* page : kMiniPages) {
        if (name == page) return true;
    }
    return false;
}

void TovraMINIloginViewController::makeWebView() {
    // The login module made the web view and it is already loading the first page.
    if (!webView_) webView_ = platform::make<platform::WebView>(platform::Rect());
    configureWebView();
    webView_->setClipsToBounds(true);
    webView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                  platform::autoresizing::FlexibleHeight);
    // The full-screen state starts afresh with the web view: not enlarged, not rotated, and with
    // the present orientation as the one to compare against later.
    origanlOrientation_ = statusBarOrientation();
    loadOutsideUrl_ = false;
    angle_ = 0;
}

void TovraMINIloginViewController::setProgressFrame() {
    if (webView_)
        progressViewIndicator()->setFrame(platform::Rect(0, 1, webView_->bounds().size.width, 5));
}

void TovraMINIloginViewController::layoutBox(platform::Size bounds, platform::Point centre) {
    webView_->setBounds(platform::Rect(0, 0, bounds.width, bounds.height));
    webView_->setCenter(centre);
    // This comes last because the bar takes its width from the web view's new bounds.
    setProgressFrame();
}

void TovraMINIloginViewController::loadView() {
    setView(platform::make<Backdrop>(platform::Screen::mainScreen().bounds()));
}

void TovraMINIloginViewController::viewDidAppear(bool animated) {
    platform::ViewController::viewDidAppear(animated);
    TovraCryptoBridge::notePageOnTop();
    if (!webView_) return;
    layoutNormalBox();
    // The view is made opaque after the layout, so it does not show in full at its earlier place.
    webView_->setAlpha(1);
}

void TovraMINIloginViewController::viewWillTransitionToSize(
    platform::Size size, platform::ViewControllerTransitionCoordinator& coordinator) {
    platform::ViewController::viewWillTransitionToSize(size, coordinator);
    // Counted even without a web view, because leaveFullScreen compares this number before and
    // after it turns the device.
    ++transitions_;
    if (!webView_) return;
    const auto screen = screenSize();
    const double longer = std::max(screen.width, screen.height);
    const double shorter = std::min(screen.width, screen.height);
    const bool landscape = size.width > size.height;
    // The new size decides only between upright and lying; the sides come from the screen, sorted,
    // so it does not matter whether its bounds have turned yet. A 375 × 812 screen going to lying
    // becomes 812 × 375.
    const platform::Size turned =
        landscape ? platform::Size{longer, shorter} : platform::Size{shorter, longer};
    const auto box = normalBox(turned, landscape);
    const auto centre = centrePoint(turned, safeSize(), landscape ? 3 : 1, isNotchedScreen());
    // The weak reference covers a controller that is gone by the time the animation block runs.
    platform::WeakRef<TovraMINIloginViewController> weak(this);
    coordinator.animateAlongsideTransition([weak, box, centre] {
        auto page = weak.lock();
        if (!page || !page->webView_) return;
        page->webView_->setFrame(platform::Rect(0, 0, box.width, box.height));
        page->webView_->setCenter(centre);
        page->setProgressFrame();
    });
}

void TovraMINIloginViewController::startAnimator(bool fullScreen) {
    if (!webView_) return;
    if (!fullScreen) return leaveFullScreen();
    const int orientation = statusBarOrientation();
    const bool notched = isNotchedScreen();
    const auto full = notched ? safeSize() : screenSize();
    // Kept so that leaving full screen can tell whether the interface has turned in the meantime.
    origanlOrientation_ = orientation;
    const auto centre = centrePoint(screenSize(), safeSize(), orientation, notched);
    if (!isLandscape(orientation)) return layoutBox(full, centre);
    // Width and height are swapped because the rotation below swaps them back: on a 667 × 375
    // screen the bounds are 375 × 667, which cover 667 × 375 once turned.
    layoutBox({full.height, full.width}, centre);
    angle_ = orientation == 4 ? kHalfTurn : -kHalfTurn;
    webView_->setTransform(platform::AffineTransform::rotation(angle_));
}

void TovraMINIloginViewController::leaveFullScreen() {
    // The rotation has to go before the box is laid out, or the normal box would appear turned on
    // its side.
    if (angle_ != 0) {
        angle_ = 0;
        webView_->setTransform(platform::AffineTransform::identity());
    }
    const int orientation = statusBarOrientation();
    if (orientation != origanlOrientation_) {
        // The interface turned while the page was full screen: the device steps away and back,
        // so that the platform turns the interface again and the turn lays the box out.
        const int o = orientation > 4 ? 0 : orientation;
        // With orientation 3 the device is set to 4 and then back to 3. If either step reaches
        // viewWillTransitionToSize, the count differs and that method has placed the box.
        const auto heard = transitions_;
        auto& device = platform::Device::currentDevice();
        device.setOrientation(static_cast<platform::DeviceOrientation>(o + 1));
        device.setOrientation(static_cast<platform::DeviceOrientation>(o));
        // Steps to orientations the window does not take turn nothing; the box must not stay
        // full screen then.
        if (transitions_ != heard || !webView_) return;
    }
    layoutNormalBox();
}

void TovraMINIloginViewController::layoutNormalBox() {
    const auto size = screenSize();
    const int orientation = statusBarOrientation();
    layoutBox(normalBox(size, isLandscape(orientation)),
              centrePoint(size, safeSize(), orientation, isNotchedScreen()));
}

void TovraMINIloginViewController::willLoadOutsidePage() {
    // The page is emptied only when going from a local page to an outside one, not between outside
    // pages.
    if (!loadOutsideUrl_ && webView_)
        webView_->stringByEvaluatingJavaScriptFromString("document.body.innerHTML='';");
}

void TovraMINIloginViewController::didUpdateContext() {
    if (!webView_ || !webView_->request()) return;
    const bool local = platform::WebAddress::scheme(webView_->request()->URL) == "file";
    if (local && loadOutsideUrl_) {
        // The flag must change before startAnimator runs: shouldAutorotate() refuses while it is
        // set, and leaving full screen may depend on the interface turning.
        loadOutsideUrl_ = false;
        startAnimator(false);
    } else if (!local && !loadOutsideUrl_) {
        loadOutsideUrl_ = true;
        startAnimator(true);
    }
}

void TovraMINIloginViewController::touchesBegan(const platform::Touches& touches) {
    // Only the first touch is examined, and the box's edges count as inside. A 300-wide box
    // centred at x = 187.5 spans 37.5 to 337.5, so a touch at x = 20 cancels.
    if (touches.empty() || !webView_) return;
    // Only a touch outside the box: one inside belongs to the page.
    const auto at = touches.front().locationInWindow;
    const auto box = webView_->frame();
    const bool inside = at.x >= box.origin.x && at.x <= box.origin.x + box.size.width &&
                        at.y >= box.origin.y && at.y <= box.origin.y + box.size.height;
    if (!inside) dismissViewControllerWhenCancel();
}

void TovraMINIloginViewController::dismissViewControllerWhenCancel() {
    dismissViewController(std::nullopt, TovraUtil::createErrorWithCode(-899404));
}

void TovraMINIloginViewController::endWith(const std::optional<Json>& result,
                                           const std::optional<TovraError>& error) {
    // The first ending is the login's outcome; a touch outside during the shrink that follows
    // it, or a second script call, ends nothing more.
    if (ending_) return;
    // Set before the animation starts and not cleared in this class, so one controller reports one
    // outcome.
    ending_ = true;
    if (!webView_) return callBlock(result, error);
    clearProgress();
    // The blocks hold the web view, result and error themselves and do not use the controller, so
    // the outcome is still delivered if it goes away during the shrink.
    auto web = webView_;
    platform::View::animateWithDuration(
        kShrinkSeconds, [web] { web->setBounds(platform::Rect(10, 10, 10, 10)); },
        [result, error](bool) { callBlock(result, error); });
}
