#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/enrolment/SignupScanViewControllerDelegate.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/base/TemplateViewController.h"
#include "app/framework/circles/ZoneCertificationViewControllerDelegate.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "platform/ui/Control.h"
#include "platform/ui/WeakRef.h"

class KibClass;
class OrvRequestError;
class SignupScanViewController;
class ZoneCircle;

// The second level of the page chain: the QR scan and the dispatch of what it read (circle and
// community codes, subscription accounts, web enrolment addresses, class codes), opening a
// circle's home and a class's forum, and the answers of the circle's verification-code page.
class RootTemplateViewController : public TemplateViewController,
                                   public SignupScanViewControllerDelegate,
                                   public ZoneCertificationViewControllerDelegate {
  public:
    // Join answers that the dispatch tells apart.
    static constexpr long long kNeedsVerificationCode = 96112;
    static constexpr long long kJoinedAlready = 96114;
    static constexpr long long kJoinedAlreadyToo = 96115;
    static constexpr double kJoinErrorDelay = 0.5;

    static constexpr const char* kScanTitle = "扫一扫";
    static constexpr const char* kBadCodeText = "二维码错误";
    static constexpr const char* kNotInClassText = "您不在培训班内";
    static constexpr const char* kJoinFailedText = "加入圈子失败";
    static constexpr const char* kJoinedText = "加入成功";
    static constexpr const char* kClassForumBoard = "96";

    // Opens the circle screen on the circle (and category, which may be empty).
    virtual void gotoSubCircleWithCircleId(const std::string& circleId,
                                           const std::string& circleName,
                                           const std::string& categoryId,
                                           const std::string& categoryName);
    // Opens the class's forum inside the class drawer.
    virtual void pushTopicViewWithClass(const std::shared_ptr<KibClass>& klass);
    // The scanned circle's own home.
    virtual void pushZoneTopicViewController();
    // Starts the QR scan; what the scan page does not handle itself comes back here.
    virtual void didsignupButtonClicked(const std::shared_ptr<platform::Object>& sender);
    // Makes a tap on the control start the scan, as the pages' scan buttons do.
    void addScanAction(platform::Control& control);
    virtual void scanQRCode();
    void signupScanVC(SignupScanViewController& scanVC, const std::string& result) override;
    // A class code: the forum when the user belongs to the class, else the scan goes on.
    virtual void validateUserInClass(const std::string& classId);
    // A circle code (or the id it names).
    virtual void joinCircleWithCircleId(const std::string& circleId);
    // The verification-code page, for a user from outside the organisation only.
    virtual void presentCertificationVC();
    // The verification page's answers, after it has gone. The scan flow's own page reports
    // through its callbacks instead, so that a page answering the listener operations for the
    // circles it opens itself (the link router) never takes the scanned circle's answer.
    void zoneCertificationViewControllerCancelled() override;
    void zoneCertificationViewControllerVerifySuccessed() override;
    // Takes the scan page out of the navigation stack, so that going back skips it.
    virtual void removeQRCodeControllerFromNavi();

    std::shared_ptr<SignupScanViewController> scanVC() const { return scanVC_.lock(); }
    void setScanVC(platform::WeakRef<SignupScanViewController> page) { scanVC_ = std::move(page); }
    const std::shared_ptr<ZoneCircle>& scanedCircle() const { return scanedCircle_; }
    void setScanedCircle(std::shared_ptr<ZoneCircle> circle) { scanedCircle_ = std::move(circle); }
    const std::string& codeResult() const { return codeResult_; }
    void setCodeResult(std::string code) { codeResult_ = std::move(code); }
    const OrvHTTPEngine::Request& joinCircleRequest() const { return joinCircleRequest_; }
    void setJoinCircleRequest(OrvHTTPEngine::Request request) {
        joinCircleRequest_ = std::move(request);
    }
    const OrvHTTPEngine::Request& withCircleRequest() const { return withCircleRequest_; }
    void setWithCircleRequest(OrvHTTPEngine::Request request) {
        withCircleRequest_ = std::move(request);
    }

  private:
    void dispatchCircleCode(const std::string& text);
    void dispatchSubscribeCode(const std::string& text);
    void dispatchOtherCode(const std::string& text);
    // Asks the circle's name from the server; the join does not wait for it.
    void askCircleName();
    void didJoinCircle();
    // The scanned circle's code was accepted: the user is a member, and its home opens.
    void didVerifyScannedCircle();
    void didFailToJoinCircle(const OrvRequestError& error);
    void didRejectClassCode();
    // Pushes a page of another subsystem by its class name.
    void pushPage(std::string_view className, const KibPageArguments& arguments);

    platform::WeakRef<SignupScanViewController> scanVC_;
    std::shared_ptr<ZoneCircle> scanedCircle_;
    std::string codeResult_;
    OrvHTTPEngine::Request joinCircleRequest_;
    OrvHTTPEngine::Request withCircleRequest_;
};
