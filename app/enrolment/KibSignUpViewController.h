#pragma once

#include <memory>
#include <string>

#include "app/framework/base/TemplateViewController.h"
#include "platform/web/WebView.h"

namespace platform {
class ActivityIndicatorView;
}

// An outside enrolment web page for a scanned address. Only an http or https address on one of
// the organisation's own hosts is loaded, with the signed-in user's id added to its query; any
// other address loads nothing and the user's id never leaves the app.
class KibSignUpViewController : public TemplateViewController, public platform::WebViewDelegate {
  public:
    static constexpr const char* kTitle = "报名";
    static constexpr const char* kRefusedText = "无效的二维码";

    // Whether the page may load the address at all.
    static bool isLoadableAddress(const std::string& address);
    // The address with "userId=<id>" added to its query (after "?" or "&" as it needs, before a
    // fragment), the id escaped as a query value.
    static std::string addressWithUserId(const std::string& address, const std::string& userId);

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    const std::string& codeResult() const { return codeResult_; }
    void setCodeResult(std::string codeResult);
    void stopIndicator();

    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }
    const std::shared_ptr<platform::ActivityIndicatorView>& indicatorView() const {
        return indicatorView_;
    }

    void webViewDidFinishLoad(platform::WebView& webView) override;
    void webView_didFailLoadWithError(platform::WebView& webView,
                                      const platform::WebError& error) override;

  private:
    void startIndicator();

    std::string codeResult_;
    std::shared_ptr<platform::WebView> webView_;
    std::shared_ptr<platform::ActivityIndicatorView> indicatorView_;
};
