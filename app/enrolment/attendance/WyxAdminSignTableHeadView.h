#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

namespace platform {
class Button;
class Label;
class ShapeLayer;
}  // namespace platform

class WyxAdminSignUp;

class WyxAdminSignTableHeadViewDelegate {
  public:
    virtual ~WyxAdminSignTableHeadViewDelegate() = default;
    virtual void adminSignTableleHeadViewStartBtnClicked() = 0;
    virtual void adminSignTableHeadViewInspectBtnClicked() = 0;
};

// The administrator's current period: the start panel until a sign-in with a code runs, then the
// inspect panel with the trainees still to sign, the rate and its ring, and the code in four
// labels (only a code of exactly four characters is shown).
class WyxAdminSignTableHeadView : public platform::View {
  public:
    static constexpr const char* kStartTitle = "发起签到";
    static constexpr const char* kInspectTitle = "查看签到情况";

    WyxAdminSignTableHeadView();
    void didCreate() override;

    void setDelegate(platform::WeakRef<WyxAdminSignTableHeadViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    void updateSignUp(const std::shared_ptr<WyxAdminSignUp>& signUp);

    // The share of trainees signed: 0 when nobody is to sign.
    static double rateOf(long long shouldSign, long long notSigned);
    // "签到率%.0f%%" of the rate.
    static std::string rateText(double rate);
    // The ring's stroke end for the rate, within 0...1 as the platform draws it.
    static double ringEnd(double rate);

    const std::shared_ptr<platform::Label>& startLabel() const { return startLabel_; }
    const std::shared_ptr<platform::Button>& startBtn() const { return startBtn_; }
    const std::shared_ptr<platform::View>& startBgView() const { return startBgView_; }
    const std::shared_ptr<platform::View>& inspectBgView() const { return inspectBgView_; }
    const std::vector<std::shared_ptr<platform::Label>>& labels() const { return labels_; }
    const std::shared_ptr<platform::ShapeLayer>& circleLayer() const { return circleLayer_; }
    const std::shared_ptr<WyxAdminSignUp>& adminSignUp() const { return adminSignUp_; }

  private:
    void makeStartPanel();
    void makeInspectPanel();
    void makeCodeFrame();
    void fillInspectPanel();
    void fillCode(const std::string& code);
    void startClicked();
    void inspectClicked();

    platform::WeakRef<WyxAdminSignTableHeadViewDelegate> delegate_;
    std::shared_ptr<WyxAdminSignUp> adminSignUp_;
    std::shared_ptr<platform::View> startBgView_;
    std::shared_ptr<platform::Label> startLabel_;
    std::shared_ptr<platform::Button> startBtn_;
    std::shared_ptr<platform::View> inspectBgView_;
    std::shared_ptr<platform::View> circleBgView_;
    std::shared_ptr<platform::Label> signUpRateLabel_;
    std::shared_ptr<platform::Label> inspectNumLabel_;
    std::shared_ptr<platform::Button> inspectBtn_;
    std::shared_ptr<platform::View> downArrow_;
    std::shared_ptr<platform::View> codeContainerView_;
    std::vector<std::shared_ptr<platform::Label>> labels_;
    std::shared_ptr<platform::ShapeLayer> circleLayer_;
};
