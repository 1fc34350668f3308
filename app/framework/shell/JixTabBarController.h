#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/URL.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TabBarController.h"

class WyxRevHomePageViewController;

namespace platform {
struct Notification;
}

// The main shell a signed-in user sees: the home, message and "mine" tabs, each in its own
// navigation stack. It keeps the message tab's badge and the icon's in step with the message
// store, refreshes the user's circles, opens links tapped in rich text as a modal web page and
// brings the message tab forward when a tapped push opened the app. The message and "mine" roots
// come through the page registry, so a tab whose subsystem is not there yet shows its placeholder.
class JixTabBarController : public platform::TabBarController,
                            public platform::GestureRecognizerDelegate {
  public:
    static constexpr const char* kShouldOpenUrlNotification = "ShouldOpenUrlNotification";
    static constexpr const char* kReceiveRemoteNotification = "receiveRemoteNotification";
    // The tapped address in "ShouldOpenUrlNotification": a platform::URL payload or a text.
    static constexpr const char* kUrlKey = "url";
    static constexpr long kMessageTab = 1;

    // The plain initializer: the bar's appearance; the tabs are made when the view loads.
    JixTabBarController();
    ~JixTabBarController() override;

    void configureTabBar();
    bool gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) override;
    void viewDidLoad() override;
    void addObservers();
    void removeObservers();
    void requestJoinedCircle();
    void shouldOpenUrl(const platform::Notification& notification);
    void shouldResetUnreadNum();
    // The same, with the count made off the main thread: for the first badge, as the shell
    // loads. A count asked for later wins over it.
    void resetUnreadNumInBackground();
    void receiveRemoteNotification(const platform::Notification& notification);
    bool shouldAutorotate() const override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    const std::shared_ptr<WyxRevHomePageViewController>& wyx_homeVC() const { return homeVC_; }
    void setWyx_homeVC(std::shared_ptr<WyxRevHomePageViewController> page);
    const std::shared_ptr<platform::ViewController>& messageVC() const { return messageVC_; }
    void setMessageVC(std::shared_ptr<platform::ViewController> page);
    const std::shared_ptr<platform::ViewController>& wyx_mineVC() const { return mineVC_; }
    void setWyx_mineVC(std::shared_ptr<platform::ViewController> page);
    const std::optional<platform::URL>& detectedUrl() const { return detectedUrl_; }
    void setDetectedUrl(std::optional<platform::URL> url) { detectedUrl_ = std::move(url); }

  private:
    void showUnreadNum(long long count);

    std::shared_ptr<WyxRevHomePageViewController> homeVC_;
    std::shared_ptr<platform::ViewController> messageVC_;
    std::shared_ptr<platform::ViewController> mineVC_;
    std::optional<platform::URL> detectedUrl_;
    // Counts of unread messages asked for; a background answer shows only while it is the last.
    unsigned long unreadAsks_ = 0;
};
