#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/enrolment/attendance/WyxAdminSignQueue.h"
#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/KibHTTPEngine.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

// What the scans came to: the accepted count, and the class's queued scans with the way to send
// them again. A resend that is answered takes out of the store only the scans it sent.
class WyxAdminSignQRScanResultController : public TemplateViewController {
  public:
    static constexpr const char* kTitle = "签到结果";
    static constexpr const char* kBack = "返回";
    static constexpr const char* kResend = "重新提交";

    void viewDidLoad() override;
    void setSucSet(const std::set<std::string>& ids);
    void setClassId(std::string classId);
    void setIsSuc(bool isSuc);
    bool isSuc() const { return isSuc_; }
    const WyxAdminSignQueue::Records& failSet() const { return failSet_; }
    void funcBtnClicked();
    const std::shared_ptr<platform::Button>& funcBtn() const { return funcBtn_; }

  private:
    void resent();
    // The resend's answer is in; the sent scans left the store when it took or refused them
    // (a failure on the way keeps them).
    enum class Answer { Taken, Refused, Failed };
    void answered(Answer answer);

    std::string classId_;
    bool isSuc_ = true;
    WyxAdminSignQueue::Records failSet_;
    KibHTTPEngine::Request recommitReq_;
    std::shared_ptr<platform::ImageView> statusImageView_;
    std::shared_ptr<platform::View> sucContainerView_;
    std::shared_ptr<platform::View> failContainerView_;
    std::shared_ptr<platform::Label> scanedLabel_;
    std::shared_ptr<platform::Label> sucNumLabel_;
    std::shared_ptr<platform::Label> humanLabel_;
    std::shared_ptr<platform::Label> scanFailLabel_;
    std::shared_ptr<platform::Button> funcBtn_;
};
