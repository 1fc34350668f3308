#pragma once

#include <memory>
#include <string>

#include "app/framework/base/TemplateViewController.h"
#include "app/framework/web/TemplateWebView.h"

// The plain web page other subsystems open for their help pages: the page at `urlString` with
// the login cookies of TemplateWebView, titled with the document's title. Back walks the page's
// history before it leaves the page.
class WyxTemplateWebViewController : public TemplateViewController, public TemplateWebViewDelegate {
  public:
    static constexpr const char* kClassName = "WyxTemplateWebViewController";

    virtual void initNav();
    virtual void initView();
    void viewDidLoad() override;

    void setUrlString(const std::string& urlString);
    const std::string& urlString() const { return urlString_; }

    void TemplateWebViewDidFinishedLoad(platform::WebView& webView) override;
    void didBackButtonClicked() override;

    const std::shared_ptr<TemplateWebView>& templateWebView() const { return templateWebView_; }

  private:
    std::string urlString_;
    std::shared_ptr<TemplateWebView> templateWebView_;
};
