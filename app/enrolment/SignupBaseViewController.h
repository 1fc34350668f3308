#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/WeakRef.h"

class KibClass;
class WyxRevClassDetail;

namespace platform {
class Timer;
}

// What the scanner and the invitation-code page share: a class looked up by id or code, then
// its enrolment page pushed with the way the user came and the page the enrolment started from.
class SignupBaseViewController : public TemplateViewController {
  public:
    static constexpr const char* kNoClassText = "没有此班级";
    // The scan line's timer pauses here while a look-up runs.
    static constexpr double kDistantFuture = 64092211200.0;

    ~SignupBaseViewController() override;

    // The face-to-face class with this id: its detail page, or "没有此班级".
    void getClassInfo(const std::string& classId);
    // The online class with this id or invitation code: its enrolment page.
    void getOnlineClassInfoWithClassId(const std::optional<std::string>& classId,
                                       const std::optional<std::string>& code);

    // How each look-up ends; a page adds its own failure handling after the base's work.
    virtual void submitComplete(const std::optional<nlohmann::json>& reply, bool succ);
    virtual void submitOnlineComplete(const std::optional<nlohmann::json>& reply, bool suc);

    long signUpWay() const { return signUpWay_; }
    void setSignUpWay(long way) { signUpWay_ = way; }
    std::shared_ptr<platform::ViewController> originController() const {
        return originController_.lock();
    }
    void setOriginController(platform::WeakRef<platform::ViewController> page) {
        originController_ = std::move(page);
    }
    const std::string& classId() const { return classId_; }
    void setClassId(std::string classId) { classId_ = std::move(classId); }
    const std::shared_ptr<KibClass>& trainClass() const { return trainClass_; }
    void setTrainClass(std::shared_ptr<KibClass> klass) { trainClass_ = std::move(klass); }
    bool isFromHomePage() const { return isFromHomePage_; }
    void setIsFromHomePage(bool fromHome) { isFromHomePage_ = fromHome; }
    const std::shared_ptr<platform::Timer>& timer() const { return timer_; }

  protected:
    void setTimer(std::shared_ptr<platform::Timer> timer) { timer_ = std::move(timer); }
    void pauseTimer();

  private:
    std::shared_ptr<platform::Timer> timer_;
    long signUpWay_ = 0;
    platform::WeakRef<platform::ViewController> originController_;
    std::string classId_;
    std::shared_ptr<KibClass> trainClass_;
    bool isFromHomePage_ = false;
};
