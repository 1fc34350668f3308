/*
 * Shows an entry's page in a web view and watches its load requests for the finish address.
 * viewDidLoad must run before setModel is given an entry, because the web view that setModel loads
 * into is created there.
 */
#include "app/evaluation/student/WyxEvaluateStuThirdDetailController.h"

#include "app/evaluation/model/EvaluationStudentCourseModel.h"
#include "platform/ui/NavigationController.h"

void WyxEvaluateStuThirdDetailController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    setLeftBarButtonBack();
    webView_ = std::make_shared<platform::WebView>(view()->bounds());
    webView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                  platform::autoresizing::FlexibleHeight);
    webView_->setDelegate(platform::WeakRef<platform::WebViewDelegate>(this));
    view()->addSubview(webView_);
}

void WyxEvaluateStuThirdDetailController::setModel(
    std::shared_ptr<EvaluationStudentCourseModel> model) {
    model_ = std::move(model);
    if (!model_) return;
    webView_->loadRequest(platform::URLRequest::requestWithURL(model_->assessUrl().value_or("")));
}

bool WyxEvaluateStuThirdDetailController::webView_shouldStartLoadWithRequest(
    platform::WebView&, const platform::URLRequest& request, platform::WebViewNavigationType) {
    // A substring match, so whatever stands before or after the fragment, such as a query, does
    // not matter.
    if (request.URL.find(kFinishedAddress) == std::string::npos) return true;
    if (willDisappearBlock_) willDisappearBlock_(true);
    if (auto* navigation = navigationController()) {
        // Pops only while this page is on top, so a block that has already navigated does not cost
        // another page its place.
        if (navigation->topViewController() == this) navigation->popViewControllerAnimated(true);
    }
    return false;
}
