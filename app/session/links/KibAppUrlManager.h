#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/gateway/OrvHTTPEngine.h"
#include "platform/ui/AlertView.h"

class ZoneTopic;

namespace platform {
class ViewController;
class Window;
}  // namespace platform

// Carries out the commands of the app's own address scheme "kelvokib": a passport sign-in, an
// article, or a topic of a circle (joined first). Article and topic links need the signed-in
// main shell; one that arrives before is dropped. It also asks the person before an incoming
// hand-off signs the current user out and another in. One shared instance, main thread only.
class KibAppUrlManager : public platform::AlertViewDelegate,
                         public std::enable_shared_from_this<KibAppUrlManager> {
  public:
    using Request = OrvHTTPEngine::Request;
    using Proceed = std::function<void()>;

    static constexpr const char* kScheme = "kelvokib";
    static constexpr const char* kFormatWrong = "application url(%@) Format wrong";
    static constexpr const char* kSwitchUserQuestion = "是否退出当前账号并登录新账号？";
    static constexpr const char* kCancel = "取消";
    static constexpr const char* kConfirm = "确定";
    // Join answers after which the topic opens all the same, and the one that asks an outside
    // user for the circle's verification code.
    static constexpr long long kJoinClosed = 96110;
    static constexpr long long kJoinedCircle = 96114;
    static constexpr long long kJoinedCommunity = 96115;
    static constexpr long long kJoinNeedsCode = 96112;

    // Made on first use; platform::SharedInstances::resetAll() drops it.
    static std::shared_ptr<KibAppUrlManager> sharedInstence();

    // Runs an app-scheme address; a malformed one is logged with kFormatWrong.
    void cookApplicationUrl(const std::string& url);
    // Joins the circle, then opens the topic (or, for an outside user asked for the circle's
    // code, the certification page first).
    void certifyCircleWithCircleId_type_topic(const std::string& circleId, const std::string& type,
                                              const std::shared_ptr<ZoneTopic>& topic);
    // The topic's page for the command ("topiccommon", "topicselect"), presented over the root.
    void presentCorVinSharedContentWithCircleId_type_topic(const std::string& circleId,
                                                           const std::string& type,
                                                           const std::shared_ptr<ZoneTopic>& topic);
    // Looks the passport's user up and signs that user in, unless already signed in.
    void getUserInfoWithPassport(const std::string& passport);

    const Request& joinCircleRequest() const { return joinCircleRequest_; }
    void setJoinCircleRequest(Request request) { joinCircleRequest_ = std::move(request); }

    // Runs `proceed` at once while nobody is signed in; otherwise only after the person agrees
    // to leave the current account. A newer question replaces one still open.
    void confirmUserSwitch(Proceed proceed);
    void alertView_clickedButtonAtIndex(platform::AlertView& alert, long index) override;

    // The application's window (the delegate's, else the first one with a root page).
    static platform::Window* appWindow();

  private:
    void openArticle(const std::string& articleId, const std::string& title);
    void certifyOutsideUser(const std::string& circleId, const std::string& type,
                            const std::shared_ptr<ZoneTopic>& topic);
    void signInHandedOverUser(const std::string& loginName, const std::string& password);
    static void presentOverRoot(const std::shared_ptr<platform::ViewController>& page);

    Request joinCircleRequest_;
    std::shared_ptr<platform::AlertView> switchAlert_;
    Proceed switchProceed_;
};
