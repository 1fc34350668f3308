#pragma once

#include <memory>

#include "app/framework/base/TemplateViewController.h"

namespace platform {
class WebView;
}

// The course review placeholder: a web view over the page that loads the configured address
// ("courseReview.address") and nothing else.
class WyxCourseDeatilReviewController : public TemplateViewController {
  public:
    static constexpr const char* kClassName = "WyxCourseDeatilReviewController";
    static constexpr const char* kAddressSetting = "courseReview.address";

    void viewDidLoad() override;
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }

  private:
    std::shared_ptr<platform::WebView> webView_;
};
