#pragma once

#include <memory>
#include <string>

#include "app/framework/base/TemplateViewController.h"
#include "platform/web/WebView.h"

class KibClass;

// The class menu's "评估": the community site's assessment page of the class for the signed-in
// user, shown as it is (no login cookies added). A URL-loading failure shows the network-error
// view, whose reload loads the page again.
class KibAppraiseViewController : public TemplateViewController, public platform::WebViewDelegate {
  public:
    static constexpr const char* kClassName = "KibAppraiseViewController";
    static constexpr const char* kPath = "/kib/html/stu/assessPage";

    void viewDidLoad() override;

    const std::shared_ptr<KibClass>& course() const { return course_; }
    // Keeps the class and loads its page.
    void setCourse(std::shared_ptr<KibClass> course);
    void webViewLoadContent();
    void loadDataAgain() override { webViewLoadContent(); }
    // The page's address: the community site, the path, and the class and user ids as query
    // values, each percent-encoded.
    static std::string assessAddress(const std::string& site, const std::string& classId,
                                     const std::string& userId);

    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }
    const std::shared_ptr<platform::ActivityIndicatorView>& indicatorView() const {
        return indicatorView_;
    }

    void webViewDidFinishLoad(platform::WebView& webView) override;
    void webView_didFailLoadWithError(platform::WebView& webView,
                                      const platform::WebError& error) override;

  private:
    std::shared_ptr<KibClass> course_;
    std::shared_ptr<platform::WebView> webView_;
    std::shared_ptr<platform::ActivityIndicatorView> indicatorView_;
};
