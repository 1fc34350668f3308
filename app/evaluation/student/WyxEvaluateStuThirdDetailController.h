#pragma once

#include <functional>
#include <memory>

#include "app/framework/base/TemplateViewController.h"
#include "platform/web/WebView.h"

class EvaluationStudentCourseModel;

// The web page of one evaluation entry, loaded as it is (no login cookies added). A load of an
// address holding "kib/student/toPage" means the evaluation is complete: the block hears true
// and the page goes back to the list. The back button says nothing.
class WyxEvaluateStuThirdDetailController : public TemplateViewController,
                                            public platform::WebViewDelegate {
  public:
    static constexpr const char* kFinishedAddress = "kib/student/toPage";

    void viewDidLoad() override;

    const std::shared_ptr<EvaluationStudentCourseModel>& model() const { return model_; }
    // Loads the entry's page.
    void setModel(std::shared_ptr<EvaluationStudentCourseModel> model);
    void setWillDisappearBlock(std::function<void(bool)> block) {
        willDisappearBlock_ = std::move(block);
    }
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }

    bool webView_shouldStartLoadWithRequest(platform::WebView& webView,
                                            const platform::URLRequest& request,
                                            platform::WebViewNavigationType type) override;

  private:
    std::shared_ptr<EvaluationStudentCourseModel> model_;
    std::function<void(bool)> willDisappearBlock_;
    std::shared_ptr<platform::WebView> webView_;
};
