/*
 * Shows one web page inside a TemplateWebView and acts as its delegate. viewDidLoad builds the web
 * view, setUrlString starts a load in it, and the finished load calls back to set the title. The
 * view has to be loaded before setUrlString is called, because that method uses templateWebView_
 * directly.
 */
#include "app/framework/web/WyxTemplateWebViewController.h"

#include "app/framework/base/KibPageFit.h"

#include "platform/ui/NavigationItem.h"
#include "platform/ui/Object.h"

void WyxTemplateWebViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    initNav();
    initView();
}

void WyxTemplateWebViewController::initNav() {
    setLeftBarButtonBack();
}

void WyxTemplateWebViewController::initView() {
    KibPageFit::standBelowBars(*view());
    templateWebView_ = platform::make<TemplateWebView>(view()->bounds());
    KibPageFit::fills(*templateWebView_);
    // The delegate is held weakly, so the web view, which this page owns, does not keep the page
    // alive in return.
    templateWebView_->setDelegate(
        platform::WeakRef<TemplateWebViewDelegate>(static_cast<TemplateWebViewDelegate*>(this)));
    templateWebView_->webView()->setScalesPageToFit(true);
    view()->addSubview(templateWebView_);
}

void WyxTemplateWebViewController::setUrlString(const std::string& urlString) {
    urlString_ = urlString;
    templateWebView_->webViewLoadRequest(platform::URLRequest::requestWithURL(urlString));
}

void WyxTemplateWebViewController::TemplateWebViewDidFinishedLoad(platform::WebView& webView) {
    navigationItem().setTitle(webView.stringByEvaluatingJavaScriptFromString("document.title"));
}

void WyxTemplateWebViewController::didBackButtonClicked() {
    const auto& webView = templateWebView_->webView();
    if (webView->canGoBack()) {
        webView->goBack();
        return;
    }
    TemplateViewController::didBackButtonClicked();
}
