#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/TimerLabel.h"

class KibUser;
namespace platform {
class Button;
class TextField;
}  // namespace platform

// "修改手机": a new mobile number bound to the account through an SMS code. The code chain asks
// the operator for an access token, a code token and the code; the confirm chain has the
// gateway validate the code, clear the number's other bindings and bind it. Between two codes a
// 120 s count-down runs on the shared Utility, so it outlives the page: a page opened while it
// runs shows the rest of it with the number and both buttons disabled.
class WyxModifyPhoneNumController : public TemplateViewController,
                                    public platform::TimerLabelDelegate {
  public:
    static constexpr const char* kClassName = "WyxModifyPhoneNumController";
    static constexpr const char* kTitle = "修改手机";
    static constexpr const char* kCodeTitle = "获取验证码";
    static constexpr const char* kConfirmTitle = "确定";
    static constexpr const char* kTimeFormat = "重新发送(mm:ss)";
    static constexpr const char* kNoPhone = "请输入手机号";
    static constexpr const char* kBadPhone = "请输入正确额手机号码";
    static constexpr const char* kNoCode = "请输入验证码";
    static constexpr const char* kBindType = "3";
    static constexpr double kCountDown = 120;

    using CompletionBlock = std::function<void(bool bound, const std::string& mobile)>;

    void viewDidLoad() override;

    const std::shared_ptr<KibUser>& user() const { return user_; }
    void setUser(std::shared_ptr<KibUser> user) { user_ = std::move(user); }
    void setCompletionBlc(CompletionBlock completion) { completionBlc_ = std::move(completion); }

    void verifyCodeClicked();
    void certainBtnClicked();
    const std::shared_ptr<platform::TimerLabel>& timerLabel();

    const std::shared_ptr<platform::TextField>& phoneNumTF() const { return phoneNumTF_; }
    const std::shared_ptr<platform::TextField>& verifyCodeTF() const { return verifyCodeTF_; }
    const std::shared_ptr<platform::Button>& verifyCodeBtn() const { return verifyCodeBtn_; }
    const std::shared_ptr<platform::Button>& certainBtn() const { return certainBtn_; }

    void timerLabel_finshedCountDownTimerWithTime(platform::TimerLabel& label,
                                                  double countTime) override;

  private:
    void initNav();
    void initView();
    void toggleToTimeLabel();
    void setConfirmEnabled(bool enabled);
    void requestAccessToken();
    void requestTokenWithAccessToken();
    void requestCode();
    void requestValidation();
    void requestCleanCertification();
    void requestBind();

    std::shared_ptr<platform::TextField> phoneNumTF_;
    std::shared_ptr<platform::TextField> verifyCodeTF_;
    std::shared_ptr<platform::Button> verifyCodeBtn_;
    std::shared_ptr<platform::Button> certainBtn_;
    std::shared_ptr<platform::TimerLabel> timerLabel_;
    std::string accessToken_;
    std::string token_;
    std::string identity_;
    std::shared_ptr<KibUser> user_;
    CompletionBlock completionBlc_;
};
