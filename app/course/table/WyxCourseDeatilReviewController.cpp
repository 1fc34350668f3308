/*
 * Fills the page with a web view and loads the address found in the settings when the view has
 * loaded.
 */
#include "app/course/table/WyxCourseDeatilReviewController.h"

#include "platform/foundation/Settings.h"
#include "platform/ui/ScrollView.h"
#include "platform/web/WebView.h"

void WyxCourseDeatilReviewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    webView_ = std::make_shared<platform::WebView>(view()->bounds());
    webView_->scrollView()->setBackgroundColor(platform::Color::whiteColor());
    webView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                  platform::autoresizing::FlexibleHeight);
    view()->addSubview(webView_);
    // Without a configured address no request is made, and the white web view stays empty.
    const auto address = platform::Settings::shared().string(kAddressSetting);
    if (!address.empty()) webView_->loadRequest(platform::URLRequest::requestWithURL(address));
}
