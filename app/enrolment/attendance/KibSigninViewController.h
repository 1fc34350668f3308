#pragma once

#include <memory>
#include <string>

#include "app/enrolment/attendance/KibStudentSigninView.h"
#include "app/framework/base/KibUserRoleReceiver.h"
#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/KibHTTPEngine.h"

class KibClass;
class KibTeacherSigninView;

// The class menu's sign-in: the roles "01", "02" and "05" see the class's current code on the
// ticket, every other member types it. Setting the role builds the page, so the class goes
// first. A role told later (the class record came after the page) turns the page to the other
// view only when the role sees the other one. A sign-in that succeeds brings the class topics
// back 3 s later.
class KibSigninViewController : public TemplateViewController,
                                public KibStudentSigninViewDelegate,
                                public KibUserRoleReceiver {
  public:
    static constexpr const char* kFetching = "获取中...";
    static constexpr double kTopicDelay = 3.0;

    void viewWillDisappear(bool animated) override;
    void setCourse(std::shared_ptr<KibClass> course) { course_ = std::move(course); }
    void setUserRole(const std::string& role) override;
    static bool seesCode(const std::string& role);

    const std::shared_ptr<KibTeacherSigninView>& teacherSigninView() const {
        return teacherSigninView_;
    }
    const std::shared_ptr<KibStudentSigninView>& studentSigninView() const {
        return studentSigninView_;
    }
    void studentSigninViewSigninWithCode(const std::string& code) override;

  private:
    void initView();
    void fetchCode();

    std::shared_ptr<KibClass> course_;
    std::string userRole_;
    bool built_ = false;
    std::shared_ptr<KibTeacherSigninView> teacherSigninView_;
    std::shared_ptr<KibStudentSigninView> studentSigninView_;
    KibHTTPEngine::Request getSigninCodeRequest_;
    KibHTTPEngine::Request signinRequest_;
};
