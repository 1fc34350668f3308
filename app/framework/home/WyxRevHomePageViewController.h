#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/framework/base/ZoneRootViewController.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/web/WKWebView.h"

class WyxRevHomeADView;
class WyxRevHomeBannerMode;
class WyxRevHomeNavBtnModel;

namespace platform {
class Button;
}

// The root page of the home tab: the banner, the portal button that opens the user's class home,
// and the server's home web page loaded with the login cookies. The bar has the scan button on
// the right and, once the server has answered, the help button on the left. Banner taps and
// links of the web page that are no web addresses go to the link router as app links.
class WyxRevHomePageViewController : public ZoneRootViewController,
                                     public platform::WKNavigationDelegate,
                                     public platform::ScrollViewDelegate {
  public:
    using Photos = std::vector<std::shared_ptr<WyxRevHomeBannerMode>>;

    static constexpr const char* kTitle = "岚桥学苑";
    static constexpr const char* kPortalTitle = "学苑";
    static constexpr const char* kHomePath = "/kib/operation/common/home_jiu";
    static constexpr const char* kBadHelpLinkText = "跳转出错了，请联系管理员";
    static constexpr const char* kBuiltInHelpImage = "helper";
    static constexpr const char* kBannerEvent = "iOS_Banner";
    static constexpr const char* kBannerEventLabel = "首页轮播图";
    // A failing banner request is tried again this many times until the next return to the
    // foreground, counted for every home page together.
    static constexpr unsigned kBannerRetries = 3;
    static constexpr double kHeaderHeight = 228;
    static constexpr double kBannerHeight = 128;
    static constexpr double kPortalRowHeight = 100;
    static constexpr double kHelpButtonSide = 20;

    WyxRevHomePageViewController();
    ~WyxRevHomePageViewController() override;

    void initNav();
    void initView();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void setPhotos(Photos photos);
    void enterForeground();
    void helperBtnClicked();
    void centerBtnClicked(platform::Button& sender);
    void jumpWithURLString(const std::string& urlString);
    void requestHomeBanner();
    void requestNavLeftBtn();
    // The help button, made on first use; its picture follows navBtnModel on every use.
    std::shared_ptr<platform::Button> navLeftBtn();

    // The web view's navigation and scroll listener.
    void webView_decidePolicyForNavigationAction(
        platform::WKWebView& webView, const platform::WKNavigationAction& action,
        std::function<void(platform::WKNavigationActionPolicy)> decisionHandler) override;
    void webView_didFinishNavigation(platform::WKWebView& webView,
                                     const platform::WKNavigation* navigation) override;
    std::shared_ptr<platform::View> viewForZoomingInScrollView(
        platform::ScrollView& scrollView) override;

    const std::shared_ptr<WyxRevHomeADView>& adView() const { return adView_; }
    const std::shared_ptr<platform::WKWebView>& webView() const { return webView_; }
    const Photos& photos() const { return photos_; }
    const std::shared_ptr<WyxRevHomeNavBtnModel>& navBtnModel() const { return navBtnModel_; }
    void setNavBtnModel(std::shared_ptr<WyxRevHomeNavBtnModel> model);

    // The retry count of every home page, reset by a return to the foreground (and by
    // SharedInstances::resetAll()).
    static unsigned bannerRetryCount();

    // The home web page's address: the community site's base address and kHomePath.
    static std::string homePageAddress();

  private:
    void addHeader();
    void addPortalRow(const std::shared_ptr<platform::View>& content);
    void addWebView();
    void loadHomePage();
    static void resetBannerRetryCount();
    void bannerSelected(long index);
    void showBuiltInHelp();
    void openHelpLink(const std::string& link);

    std::shared_ptr<WyxRevHomeADView> adView_;
    std::shared_ptr<platform::WKWebView> webView_;
    std::shared_ptr<platform::ScrollView> header_;
    std::shared_ptr<platform::View> portalRow_;
    Photos photos_;
    std::shared_ptr<platform::Button> navLeftBtn_;
    std::shared_ptr<WyxRevHomeNavBtnModel> navBtnModel_;
};
