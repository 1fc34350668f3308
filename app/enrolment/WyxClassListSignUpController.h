#pragma once

#include <functional>
#include <memory>

#include "app/framework/base/TemplateViewController.h"

class KibClass;

namespace platform {
class Button;
class View;
}  // namespace platform

// The enrolment tab of the face-to-face class list: the invitation code, the scanner, the list
// of more classes, the enrolment help page and the switch to the container's other page.
class WyxClassListSignUpController : public TemplateViewController {
  public:
    static constexpr const char* kHelpPath = "/kib/v-help/h5/index.html";

    // The enrolment help page on the community site.
    static std::string helpAddress();

    void viewDidLoad() override;
    void searchSignUpClicked();
    void sacnSignUpClicked();
    void toggleBtnClicked();
    void moreBtnClicke();
    void helpBtnClicked();

    const std::shared_ptr<KibClass>& trainClass() const { return trainClass_; }
    void setTrainClass(std::shared_ptr<KibClass> klass) { trainClass_ = std::move(klass); }
    // What the container does to show its other page.
    void setToggle(std::function<void()> toggle) { toggle_ = std::move(toggle); }
    const std::shared_ptr<platform::Button>& moreBtn() const { return moreBtn_; }
    const std::shared_ptr<platform::View>& midContainerView() const { return midContainerView_; }

  private:
    void push(const std::shared_ptr<platform::ViewController>& page);

    std::shared_ptr<KibClass> trainClass_;
    std::function<void()> toggle_;
    std::shared_ptr<platform::Button> moreBtn_;
    std::shared_ptr<platform::View> midContainerView_;
};
