#pragma once

#include <memory>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "app/training/older/WyxClassListTrainRoutes.h"

class KibClass;
class KibTrainDetail;

namespace platform {
class ImageView;
class Label;
class View;
}  // namespace platform

// The older tab's card of the current class, filled in two steps: the top block (organiser,
// name, dates, venue, enrolment state) from the class at once, the bottom block (enrolment
// period and contact) when the class's extra information arrives. Its buttons go where
// WyxClassListTrainRoutes says; its toggle asks the container to show the enrolment page.
class WyxClassListTrainController : public TemplateViewController {
  public:
    static constexpr const char* kClassName = "WyxClassListTrainController";
    static constexpr const char* kDetailFailed = "获取培训班详情失败";
    static constexpr const char* kNone = "暂无";
    static constexpr const char* kCheckedImage = "course_icon_check";
    static constexpr const char* kEnrollImage = "course_icon_enroll";

    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    const std::shared_ptr<KibClass>& trainClass() const { return trainClass_; }
    void setTrainClass(std::shared_ptr<KibClass> klass);
    const std::shared_ptr<KibTrainDetail>& classDetail() const { return classDetail_; }
    void setClassDetail(std::shared_ptr<KibTrainDetail> detail);
    void requestExtraClassInfo();

    void topContainerViewTapped();
    void signUpBtnClicked();
    void evaluateBtnClicked();
    void enterClassClicked();
    void moreBtnClicked();
    void helpBtnClicked();
    void toggleBtn();

    const std::shared_ptr<platform::ImageView>& stateImgView() const { return stateImgView_; }
    const std::shared_ptr<platform::Label>& contactNameLabel() const { return contactNameLabel_; }
    const std::shared_ptr<platform::Label>& contactLabel() const { return contactLabel_; }

  private:
    friend struct WyxClassListTrainLayout;
    void open(WyxClassListTrainRoutes::Action action);

    std::shared_ptr<KibClass> trainClass_;
    std::shared_ptr<KibTrainDetail> classDetail_;
    OrvHTTPEngine::Request classExtraInfoRequest_;
    std::shared_ptr<platform::View> topContainerView_;
    std::shared_ptr<platform::View> middleContainerView_;
    std::shared_ptr<platform::View> moreButtonView_;
    std::shared_ptr<platform::Label> orgLabel_;
    std::shared_ptr<platform::ImageView> stateImgView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::Label> addressLabel_;
    std::shared_ptr<platform::Label> signEndLabel_;
    std::shared_ptr<platform::Label> startLabel_;
    std::shared_ptr<platform::Label> contactNameLabel_;
    std::shared_ptr<platform::Label> contactLabel_;
};
