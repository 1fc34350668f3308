/*
 * Passes the page's navigation events on to its owner's optional callbacks, after the parent class
 * has handled each event.
 */
#include "app/framework/web/WyxKibWebViewController.h"

#include "platform/ui/NavigationItem.h"

void WyxKibWebViewController::hideShareBtn() {
    navigationItem().setRightBarButtonItem(nullptr);
}

void WyxKibWebViewController::webView_decidePolicyForNavigationAction(
    platform::WKWebView& webView, const platform::WKNavigationAction& action,
    std::function<void(platform::WKNavigationActionPolicy)> decisionHandler) {
    // The parent takes decisionHandler over and answers it before returning, so decideToLoad_ can
    // only watch and cannot change the outcome.
    ZoneHomePageImgViewController::webView_decidePolicyForNavigationAction(
        webView, action, std::move(decisionHandler));
    if (decideToLoad_) decideToLoad_(action.request.URL);
}

void WyxKibWebViewController::webView_didFinishNavigation(
    platform::WKWebView& webView, const platform::WKNavigation* navigation) {
    ZoneHomePageImgViewController::webView_didFinishNavigation(webView, navigation);
    if (didFinishLoad_) didFinishLoad_(webView);
}
