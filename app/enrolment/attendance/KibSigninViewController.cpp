/*
 * Shows one of two views in the same page, chosen by role: the current code to read out, or a form
 * to type it in. Setting the role builds the view and, for a role that sees the code, also fetches
 * it for the course set before. A typed code comes back through the form's delegate and is sent
 * from here. Both requests are held as members so that leaving the page can cancel them.
 */
#include "app/enrolment/attendance/KibSigninViewController.h"

#include "app/enrolment/attendance/KibTeacherSigninView.h"
#include "app/gateway/OrvHTTPRequest.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/training/MenuManager.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/StatusOverlay.h"

bool KibSigninViewController::seesCode(const std::string& role) {
    return role == "01" || role == "02" || role == "05";
}

void KibSigninViewController::setUserRole(const std::string& role) {
    // The same view again would only lose a code being typed.
    const bool rebuild = !built_ || seesCode(role) != seesCode(userRole_);
    userRole_ = role;
    if (rebuild) initView();
}

void KibSigninViewController::initView() {
    built_ = true;
    // Stops a fetch begun for the previous view before that view is taken down.
    if (getSigninCodeRequest_) getSigninCodeRequest_->cancel();
    for (platform::View* shown : std::initializer_list<platform::View*>{teacherSigninView_.get(),
                                                                        studentSigninView_.get()}) {
        if (shown) shown->removeFromSuperview();
    }
    teacherSigninView_.reset();
    studentSigninView_.reset();
    if (seesCode(userRole_)) {
        fetchCode();
        // Starts with the fetching text in place of a code; the answer overwrites it.
        teacherSigninView_ = platform::make<KibTeacherSigninView>(view()->bounds(), kFetching);
        view()->addSubview(teacherSigninView_);
        return;
    }
    studentSigninView_ = platform::make<KibStudentSigninView>(
        view()->frame(), platform::WeakRef<KibStudentSigninViewDelegate>(this));
    view()->addSubview(studentSigninView_);
}

void KibSigninViewController::fetchCode() {
    platform::WeakRef<KibSigninViewController> weakSelf(this);
    getSigninCodeRequest_ = KibHTTPEngine::sharedEngine()->getSigninCodeWithClassId(
        course_ ? platform::Json::text(course_->class_id()) : std::nullopt,
        [weakSelf](const nlohmann::json& code) {
            auto self = weakSelf.lock();
            // The page may have turned to the typing form while the fetch ran, so the view is
            // checked as well as the page.
            if (self && self->teacherSigninView_)
                self->teacherSigninView_->setSigninCode(platform::Json::text(code));
        },
        [weakSelf](const OrvRequestError& error) {
            if (weakSelf.lock())
                platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
}

void KibSigninViewController::studentSigninViewSigninWithCode(const std::string& code) {
    // Further taps are ignored while a sign-in runs; once it has finished, for instance with a
    // wrong code, the member can try again.
    if (signinRequest_ && !signinRequest_->isFinished()) return;
    platform::StatusOverlay::showWithStatus(
        platform::Bundle::main().localizedStringForKey("PleaseWait", "PleaseWait"));
    platform::WeakRef<KibSigninViewController> weakSelf(this);
    signinRequest_ = KibHTTPEngine::sharedEngine()->signinWithCode(
        code,
        [weakSelf](const std::string&) {
            auto self = weakSelf.lock();
            if (!self) return;
            if (self->studentSigninView_) self->studentSigninView_->setSigninSuccess();
            // The delayed block captures nothing of this page, so the topics are shown even if the
            // page has closed in the meantime.
            platform::RunLoop::main().postAfter(
                kTopicDelay, [] { MenuManager::sharedInstence()->showTopicView(); });
            platform::StatusOverlay::dismiss();
        },
        [weakSelf](const OrvRequestError& error) {
            if (weakSelf.lock())
                platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
}

void KibSigninViewController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    // Takes down the waiting overlay here, because a cancelled sign-in can't be relied on to reach
    // the callback that would.
    platform::StatusOverlay::dismiss();
    if (getSigninCodeRequest_) getSigninCodeRequest_->cancel();
    if (signinRequest_) signinRequest_->cancel();
}
