#pragma once

#include <memory>
#include <string>

#include "app/framework/base/ZoneRootViewController.h"
#include "platform/web/WKWebView.h"

class KibShareModel;
class WyxDrawerShareView;
class WyxProgressWebView;
class WyxShareOperations;
class WyxSubscribeDownloadView;

namespace platform {
class Control;
}

// The page that shows any server web page: with the user's login cookies for the
// organisation's own sites, the app's own "kib://" links handed to the link router, advertising
// redirects opened as circles, one cookie re-send to the course site and the sign-on page, the
// share and attachment data the page publishes as "orvapp_" globals, sharing to both messengers
// and the attachment's download into the user's file store. Only http and https pages load.
class ZoneHomePageImgViewController : public ZoneRootViewController,
                                      public platform::WKNavigationDelegate,
                                      public platform::WKUIDelegate {
  public:
    static constexpr const char* kClassName = "ZoneHomePageImgViewController";
    // The setting that names the organisation's online university: the title of a page that
    // gives none, here and on the article page.
    static constexpr const char* kDefaultTitleKey = "web.defaultTitle";
    static std::string defaultTitle();
    static constexpr const char* kClearLinkTargets =
        "var a = document.getElementsByTagName('a');for(var i=0;i<a.length;i++){a[i]."
        "setAttribute('target','');}";

    ~ZoneHomePageImgViewController() override;
    void viewDidLoad() override;

    void setUrlString(const std::string& urlString);
    const std::string& urlString() const { return urlString_; }
    void setZoneOperation(const std::shared_ptr<ZoneOperation>& operation);
    const std::shared_ptr<ZoneOperation>& zoneOperation() const { return zoneOperation_; }

    void shareBtnClicked();
    void downloadAttachment();
    void setShareModel(const std::shared_ptr<KibShareModel>& model);
    void closeVC(platform::Control& sender);
    void didBackButtonClicked() override;
    void shareToWeChat(long scene);
    void shareToCorVin(long index);

    void webView_decidePolicyForNavigationAction(
        platform::WKWebView& webView, const platform::WKNavigationAction& action,
        std::function<void(platform::WKNavigationActionPolicy)> decisionHandler) override;
    void webView_runJavaScriptAlertPanelWithMessage(
        platform::WKWebView& webView, const std::string& message,
        const platform::WKFrameInfo& frame, std::function<void()> completionHandler) override;
    void webView_didReceiveAuthenticationChallenge(
        platform::WKWebView& webView, const platform::URLAuthenticationChallenge& challenge,
        std::function<void(platform::URLSessionAuthChallengeDisposition)> completionHandler)
        override;
    void webView_didFinishNavigation(platform::WKWebView& webView,
                                     const platform::WKNavigation* navigation) override;

    bool hasHandled() const { return hasHandled_; }
    const std::shared_ptr<WyxProgressWebView>& wkWebView() const { return wkWebView_; }
    const std::shared_ptr<KibShareModel>& shareModel() const { return shareModel_; }
    std::shared_ptr<WyxDrawerShareView> shareView() const;
    std::shared_ptr<WyxSubscribeDownloadView> downloadView() const;

  protected:
    virtual void initNavigationBar();
    virtual void initView();
    void addCloseBtn();

  private:
    // The navigation policy's steps; each answers whether it settled the navigation.
    bool openAdRedirect(const std::string& address);
    bool routeAppLink(const std::string& address);
    bool resendWithCookies(const platform::WKNavigationAction& action);
    void loadAddress(const std::string& address);
    void readShareModel(platform::WKWebView& webView);
    WyxShareOperations& sharing();
    // Pops this page, or dismisses it when it is the only page of its stack.
    void leave();
    void runLeavePageCallback();

    bool hasHandled_ = false;
    std::string urlString_;
    std::shared_ptr<ZoneOperation> zoneOperation_;
    std::shared_ptr<WyxProgressWebView> wkWebView_;
    std::shared_ptr<KibShareModel> shareModel_;
    std::shared_ptr<WyxShareOperations> sharing_;
};
