#pragma once

#include <memory>
#include <string>

#include "app/framework/base/TemplateViewController.h"

namespace platform {
class Label;
}

// The course description under the "简介" tab. Its label exists from the page's creation, so
// the text may be set before the page shows.
class WyxCourseDetailIntroViewController : public TemplateViewController {
  public:
    void viewDidLoad() override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::shared_ptr<platform::Label>& textLabel() const { return textLabel_; }

  private:
    std::shared_ptr<platform::Label> textLabel_;
    std::string text_;
};
