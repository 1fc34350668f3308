#pragma once

#include <memory>

#include "app/framework/base/TemplateViewController.h"

class Homework;

namespace platform {
class Label;
class WebView;
}  // namespace platform

// "培训班作业": a homework's title, period and description. The description is the server's
// HTML, shown with no base address and with the page's own scripts off, so that markup in a
// homework cannot run code in the app's web view.
class WyxHomeworkDetailViewController : public TemplateViewController {
  public:
    static constexpr const char* kTitle = "培训班作业";

    void viewDidLoad() override;
    void setHomework(std::shared_ptr<Homework> homework);

    const std::shared_ptr<Homework>& homework() const { return homework_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& periodLabel() const { return periodLabel_; }
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }

  private:
    std::shared_ptr<Homework> homework_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> periodLabel_;
    std::shared_ptr<platform::WebView> webView_;
};
