#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/framework/base/ZoneRootViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/web/WKWebView.h"

class KibClass;
class KibPage;
class WyxRevClass;
class WyxRevClassHomeClassView;

namespace platform {
class Button;
class ScrollView;
}  // namespace platform

// The training tab: the face-to-face and the online class under way on two cards (each with
// its more button to the full list), the enrolment and help buttons, and the community site's
// operations page, whose links that are no web addresses go to the exam app, the joined
// communities or circles, or the link router. A pull runs both class requests at once; the
// header stops when both have ended.
class WyxRevClassHomeViewController : public ZoneRootViewController,
                                      public platform::WKNavigationDelegate,
                                      public platform::ScrollViewDelegate {
  public:
    static constexpr const char* kClassName = "WyxRevClassHomeViewController";
    static constexpr const char* kTitle = "学苑";
    static constexpr const char* kOperationsPath = "/kib/operation/common/trainingicon_test";
    static constexpr const char* kHelpPath = "/kib/v-help/h5/index.html";
    static constexpr const char* kUnderReview = "培训班正在审核中";
    static constexpr double kButtonBarHeight = 100;
    static constexpr double kWebHeight = 202;
    static constexpr double kPresentDelay = 0.1;

    WyxRevClassHomeViewController();
    ~WyxRevClassHomeViewController() override;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void initData();
    void initView();
    void configureCallBack();

    void requestOfflineTrainingClass();
    void requestOnlineTrainingClass();
    void loadDataAgain() override;
    void scrollShouldEndRefreshing();
    void centerBtnClicked(platform::Button& sender);
    // A link of the web area that is no web address.
    void jumpWithURLString(const std::string& urlString);

    void setCurrentOfflineClass(std::shared_ptr<KibClass> klass);
    void setCurrentOnlineClass(std::shared_ptr<WyxRevClass> klass);
    const std::shared_ptr<KibClass>& currentOfflineClass() const { return currentOfflineClass_; }
    const std::shared_ptr<WyxRevClass>& currentOnlineClass() const { return currentOnlineClass_; }
    const std::shared_ptr<WyxRevClassHomeClassView>& offlineClassView() const {
        return offlineClassView_;
    }
    const std::shared_ptr<WyxRevClassHomeClassView>& onlineClassView() const {
        return onlineClassView_;
    }
    const std::shared_ptr<platform::WKWebView>& webView() const { return webView_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const OrvHTTPEngine::Request& offlineClassReq() const { return offlineClassReq_; }
    const OrvHTTPEngine::Request& onlineClassReq() const { return onlineClassReq_; }
    bool offlineReqEnd() const { return offlineReqEnd_; }
    bool onlineReqEnd() const { return onlineReqEnd_; }

    // Only web addresses load in place: a scheme of http or https, nothing that merely begins
    // with those letters.
    static bool loadsInPlace(const std::string& address);
    static std::string operationsAddress();

    void webView_decidePolicyForNavigationAction(
        platform::WKWebView& webView, const platform::WKNavigationAction& action,
        std::function<void(platform::WKNavigationActionPolicy)> decisionHandler) override;
    std::shared_ptr<platform::View> viewForZoomingInScrollView(
        platform::ScrollView& scrollView) override;

  private:
    void addButtonBar();
    void addScrollArea();
    void addWebView();
    void openOfflineList();
    void openOnlineList();
    void openOfflineClass();
    void openOnlineClass();
    void pushPage(const std::shared_ptr<platform::ViewController>& page);
    void cancelRequests();

    std::shared_ptr<KibPage> offlinePage_;
    std::shared_ptr<KibPage> onlinePage_;
    std::shared_ptr<KibClass> currentOfflineClass_;
    std::shared_ptr<WyxRevClass> currentOnlineClass_;
    OrvHTTPEngine::Request offlineClassReq_;
    OrvHTTPEngine::Request onlineClassReq_;
    bool offlineReqEnd_ = false;
    bool onlineReqEnd_ = false;
    bool leavingForGood_ = false;
    std::shared_ptr<WyxRevClassHomeClassView> offlineClassView_;
    std::shared_ptr<WyxRevClassHomeClassView> onlineClassView_;
    std::shared_ptr<platform::WKWebView> webView_;
    std::shared_ptr<platform::View> buttonBar_;
    std::shared_ptr<platform::ScrollView> scrollView_;
};
