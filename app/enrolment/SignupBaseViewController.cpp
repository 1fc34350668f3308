/*
 * Looks a class up over the network and, when found, pushes the page registered for enrolling in
 * it. Each look-up ends in a virtual method, submitComplete or submitOnlineComplete, which
 * receives failures too, so a subclass can react to them while the base simply returns. The origin
 * page is passed along in the links.
 */
#include "app/enrolment/SignupBaseViewController.h"

#include "app/framework/KibPageRegistry.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/training/model/KibClass.h"
#include "app/training/model/WyxRevClassDetail.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusOverlay.h"

SignupBaseViewController::~SignupBaseViewController() {
    // A run loop can hold a scheduled timer as well, so releasing the pointer alone need not stop
    // it.
    if (timer_) timer_->invalidate();
}

void SignupBaseViewController::pauseTimer() {
    // Moving the fire date far ahead silences the timer without invalidating it, so a later fire
    // date can set it going again.
    if (timer_) timer_->setFireDate(kDistantFuture);
}

void SignupBaseViewController::getClassInfo(const std::string& classId) {
    pauseTimer();
    platform::StatusOverlay::show();
    platform::WeakRef<SignupBaseViewController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->getSignupDetail(
        classId,
        [weakSelf](const KibPayload::Answer& reply) {
            // Dismissed before the page is locked, so the overlay goes away even if the page has
            // been closed meanwhile.
            platform::StatusOverlay::dismiss();
            auto self = weakSelf.lock();
            if (!self) return;
            // An object with a "trainId" key counts as a found class; other replies show
            // kNoClassText and end as a failure.
            if (reply && reply->is_object() && reply->contains("trainId"))
                return self->submitComplete(reply, true);
            platform::StatusOverlay::showErrorWithStatus(kNoClassText);
            self->submitComplete(std::nullopt, false);
        },
        [weakSelf](const OrvRequestError& error) {
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
            if (auto self = weakSelf.lock()) self->submitComplete(std::nullopt, false);
        }));
}

void SignupBaseViewController::submitComplete(const std::optional<nlohmann::json>& reply,
                                              bool succ) {
    if (!succ || !reply) return;
    KibPageLinks links;
    links.origin = originController();
    KibPageArguments arguments = {{"classId", platform::Json::text(*reply, "trainId").value_or("")},
                                  {"showSignupButton", true}};
    // Scanning is the detail page's own default.
    if (signUpWay_ != 0) arguments["signUpWay"] = signUpWay_;
    auto page =
        KibPageRegistry::shared().pageWithClassName("SignupDetailViewController", arguments, links);
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}

void SignupBaseViewController::getOnlineClassInfoWithClassId(
    const std::optional<std::string>& classId, const std::optional<std::string>& code) {
    // The callbacks hold the page strongly, so unlike getClassInfo they need no lock before using
    // it.
    auto self = platform::sharedFrom(this);
    pageRequests().keep(
        KibHTTPEngine::sharedEngine()->online_revise_GetClassDetailForsSignUpWithCode(
            code, classId,
            [self](const KibPayload::Answer& reply) {
                // A missing reply is read as JSON null. The model serves only to check for a
                // non-empty class id; the raw reply is what gets passed on, and without an id the
                // look-up ends with nullopt and false.
                auto detail = makeModel<WyxRevClassDetail>(reply.value_or(nullptr));
                const bool named =
                    detail && !platform::Json::text(detail->classId()).value_or("").empty();
                self->submitOnlineComplete(named ? reply : std::nullopt, named);
            },
            [self](const OrvRequestError& error) {
                platform::StatusOverlay::showInfoWithStatus(error.message().value_or(""));
                self->submitOnlineComplete(std::nullopt, false);
            }));
}

void SignupBaseViewController::submitOnlineComplete(const std::optional<nlohmann::json>& reply,
                                                    bool suc) {
    if (!suc || !reply) return;
    // The detail travels in its own wire form, the reply its model is built from.
    KibPageLinks links;
    links.origin = originController();
    auto page = KibPageRegistry::shared().pageWithClassName("WyxOnlineEnrolInfoController",
                                                            {{"classDetail", *reply}}, links);
    // Set before the push, since the navigation reads it when the page goes on the stack.
    page->setHidesBottomBarWhenPushed(true);
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}
