#pragma once

#include <memory>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "app/training/older/WyxClassListToggling.h"

class KibClass;
class KibPage;
class WyxClassListTrainController;

namespace platform {
class Button;
class ScrollView;
}  // namespace platform

// The older "培训班" tab: the user's current face-to-face class as a card beside the enrolment
// page in a paging area, or the enrolment page alone when the user has no class. The child
// pages switch with toggle; an enrolment elsewhere ("ReloadClassMain") reloads the tab and
// brings it back to the top of its stack.
class WyxClassListContainerController : public TemplateViewController, public WyxClassListToggling {
  public:
    static constexpr const char* kClassName = "WyxClassListContainerController";
    static constexpr const char* kTitle = "培训班";
    static constexpr const char* kSignUpClassName = "WyxClassListSignUpController";
    static constexpr const char* kMineClassName = "WyxMineMainViewController";
    static constexpr const char* kMineImage = "nav_btn_me_normal";
    static constexpr const char* kReloadNotification = "ReloadClassMain";

    ~WyxClassListContainerController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void requestTraningClasses();
    void configureUI();
    void clearChildViewControllers();
    void toggle() override;
    void reloadClassMain();
    void loadDataAgain() override;
    void mineBtnClicked();

    const std::shared_ptr<KibPage>& page() const { return page_; }
    const std::vector<std::shared_ptr<KibClass>>& courseArray() const { return courseArray_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<WyxClassListTrainController>& trainVC() const { return trainVC_; }
    const std::shared_ptr<platform::ViewController>& signUpVC() const { return signUpVC_; }

  private:
    void addChild(const std::shared_ptr<platform::ViewController>& child, int index);
    const std::shared_ptr<WyxClassListTrainController>& trainPage();
    const std::shared_ptr<platform::ViewController>& signUpPage();

    std::shared_ptr<KibPage> page_;
    std::vector<std::shared_ptr<KibClass>> courseArray_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<WyxClassListTrainController> trainVC_;
    std::shared_ptr<platform::ViewController> signUpVC_;
    OrvHTTPEngine::Request classesRequest_;
};
