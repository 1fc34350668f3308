#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/WeakRef.h"

class SignupDetailModel;

namespace platform {
class Button;
class Label;
class NavigationController;
}  // namespace platform

// Tells the user whether the enrolment is final or awaits approval and leads on: to the class
// home, or to the class's enrolment details while it awaits approval. Once the next page is
// up, the pages of the enrolment leave the stack, so back from it returns to where the
// enrolment began.
class WyxRevSignUpSuccessController : public TemplateViewController {
  public:
    static constexpr const char* kCheckingText = "报名已提交，管理员审核中";
    static constexpr const char* kDoneText = "恭喜您，报名成功！";
    static constexpr const char* kDetailsTitle = "查看报名详情";
    static constexpr const char* kClassTitle = "进入培训班";

    // The stack without the pages between the origin and the top one; the stack as it is when
    // the origin is not in it.
    static std::vector<std::shared_ptr<platform::ViewController>> trimmedStack(
        const std::vector<std::shared_ptr<platform::ViewController>>& stack,
        const platform::ViewController* origin);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    platform::StatusBarStyle preferredStatusBarStyle() const override {
        return platform::StatusBarStyle::Default;
    }

    void forwadrBtnClicked();

    const std::shared_ptr<SignupDetailModel>& detailModel() const { return detailModel_; }
    void setDetailModel(std::shared_ptr<SignupDetailModel> model) {
        detailModel_ = std::move(model);
    }
    std::shared_ptr<platform::ViewController> originController() const {
        return originController_.lock();
    }
    void setOriginController(platform::WeakRef<platform::ViewController> page) {
        originController_ = std::move(page);
    }
    bool isChecking() const { return isChecking_; }
    void setIsChecking(bool checking);
    bool shouldCutVCs() const { return shouldCutVCs_; }
    const std::shared_ptr<platform::Label>& statusLabel() const { return statusLabel_; }
    const std::shared_ptr<platform::Button>& forwardBtn() const { return forwardBtn_; }

  private:
    void showStatus();

    std::shared_ptr<SignupDetailModel> detailModel_;
    platform::WeakRef<platform::ViewController> originController_;
    bool isChecking_ = false;
    bool shouldCutVCs_ = false;
    // Kept while the page is on screen: the trim runs once it has left it.
    std::weak_ptr<platform::NavigationController> navigation_;
    std::shared_ptr<platform::Label> statusLabel_;
    std::shared_ptr<platform::Button> forwardBtn_;
};
