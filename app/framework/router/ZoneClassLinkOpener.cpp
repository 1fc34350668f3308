/*
 * Looks up a class named in a link and shows the page its answer calls for. openOnlineClass and
 * openOfflineClass put up the loading overlay and send the request; the matching outcome method
 * turns the answer into an Outcome, which describes a page or an error, and show acts on it. The
 * outcome methods touch neither the screen nor the opener, so the choice of page stays apart from
 * showing it.
 */
#include "app/framework/router/ZoneClassLinkOpener.h"

#include "app/framework/base/TemplateViewController.h"
#include "app/framework/router/ZoneRoutedPages.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/training/model/KibClass.h"
#include "app/training/model/WyxRevClass.h"
#include "app/training/model/WyxRevClassDetail.h"
#include "platform/foundation/Json.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/ViewController.h"

namespace {

using Outcome = ZoneClassLinkOpener::Outcome;
using ClassLinkOpenerKind = Outcome::Kind;
using platform::Json;

// pageClass and arguments stay at their defaults; show returns on this kind before it reads them.
Outcome error(const char* text) {
    Outcome outcome;
    outcome.kind = ClassLinkOpenerKind::Error;
    outcome.text = text;
    return outcome;
}

// emptyBackTitle is not set here; a caller that needs it sets it on the result.
Outcome page(ClassLinkOpenerKind kind, const char* pageClass, nlohmann::json arguments,
             bool takesOrigin) {
    Outcome outcome;
    outcome.kind = kind;
    outcome.pageClass = pageClass;
    outcome.arguments = std::move(arguments);
    outcome.takesOrigin = takesOrigin;
    return outcome;
}

bool isEmptyText(const std::optional<std::string>& text) {
    return !text || text->empty();
}

KibPageArguments argumentsOf(const nlohmann::json& object) {
    KibPageArguments arguments;
    // Only the top level is taken apart: a nested object stays whole as the value of its key.
    for (const auto& [key, value] : object.items()) arguments[key] = value;
    return arguments;
}

std::weak_ptr<platform::ViewController> weakOpener(platform::ViewController& opener) {
    // The strong pointer ends with this statement, so a callback that holds the result does not
    // keep the opener alive.
    return platform::sharedFrom(&opener);
}

// The opening page keeps the look-up: once it has left, no late answer leads on from it or
// shows its message over the page that came next.
void keptByOpener(platform::ViewController& opener, const OrvHTTPEngine::Request& request) {
    // An opener of another class does not keep the request; for it, the lock in show decides
    // whether a page can still be opened.
    if (auto* page = dynamic_cast<TemplateViewController*>(&opener))
        page->pageRequests().keep(request);
}

}  // namespace

Outcome ZoneClassLinkOpener::onlineClassOutcome(const KibPayload::Answer& answer) {
    auto detail = KibPayload::model<WyxRevClassDetail>(answer);
    auto classId = Json::text(detail->classId());
    // Checked before the sign-up, since an answer without a class id leads to neither page.
    if (isEmptyText(classId)) return error(kInvalidClassText);
    auto klass = std::make_shared<WyxRevClass>();
    // The class handed on is given just the id; nothing else from the answer goes with it.
    klass->setClass_id(*classId);
    if (detail->hasSignUp()) {
        return page(ClassLinkOpenerKind::Present, "WyxClassDetailTabBarController",
                    {{"onlineClass", ZoneRoutedPages::classArgument(*klass)}}, false);
    }
    // Without a sign-up, the enrolment page gets the whole answer as raw JSON, not the parsed
    // detail, and the opener as its origin.
    auto enrolment = page(ClassLinkOpenerKind::Push, "WyxOnlineEnrolInfoController",
                          {{"classDetail", answer.value_or(nullptr)}}, true);
    enrolment.emptyBackTitle = true;
    return enrolment;
}

Outcome ZoneClassLinkOpener::offlineClassOutcome(const KibPayload::Answer& answer) {
    // One arm is a temporary, so the result is one too: a copy of the answer, or JSON null.
    // Binding it to a const reference keeps it alive to the end of the method.
    const auto& enrolment = answer ? *answer : nlohmann::json();
    auto trainId = Json::text(enrolment, "trainId");
    if (isEmptyText(trainId)) return error(kInvalidClassText);
    // userChecked counts only once trainStatus is true. A false or absent trainStatus leads to the
    // sign-up page; true with userChecked 1 gives the review message; true with any other value,
    // or none, opens the class.
    if (!Json::boolean(enrolment, "trainStatus").value_or(false)) {
        return page(ClassLinkOpenerKind::Push, "SignupDetailViewController",
                    {{"classId", *trainId}, {"showSignupButton", true}}, true);
    }
    if (Json::integer(enrolment, "userChecked").value_or(0) == 1) return error(kUnderReviewText);
    auto klass = std::make_shared<KibClass>();
    // A missing name is passed on as an empty text; the id was checked above and cannot be empty.
    klass->setClass_name(Json::text(enrolment, "trainName").value_or(""));
    klass->setClass_id(*trainId);
    return page(ClassLinkOpenerKind::Push, "WyxClassMainViewController",
                {{"mainClass", ZoneRoutedPages::classArgument(*klass)}}, false);
}

void ZoneClassLinkOpener::openOnlineClass(platform::ViewController& opener,
                                          const std::string& classId) {
    // Put up before the request is sent, so that either callback finds it there to take down.
    platform::StatusOverlay::showWithStatus(kLoadingText);
    auto weak = weakOpener(opener);
    // A failed request only takes the overlay down and shows no message, unlike in
    // openOfflineClass.
    keptByOpener(
        opener,
        KibHTTPEngine::sharedEngine()->online_revise_GetClassDetailForsSignUpWithCode(
            std::nullopt, classId,
            [weak](const KibPayload::Answer& answer) { show(weak, onlineClassOutcome(answer)); },
            [](const OrvRequestError&) { platform::StatusOverlay::dismiss(); }));
}

void ZoneClassLinkOpener::openOfflineClass(platform::ViewController& opener,
                                           const std::string& classId) {
    platform::StatusOverlay::showWithStatus(kLoadingText);
    auto weak = weakOpener(opener);
    keptByOpener(opener, KibHTTPEngine::sharedEngine()->getSignupDetail(
                             classId,
                             [weak](const KibPayload::Answer& answer) {
                                 show(weak, offlineClassOutcome(answer));
                             },
                             [](const OrvRequestError&) {
                                 // Every failure of the request, whatever its cause, is reported
                                 // as an invalid class.
                                 platform::StatusOverlay::showErrorWithStatus(kInvalidClassText);
                             }));
}

void ZoneClassLinkOpener::show(const std::weak_ptr<platform::ViewController>& weak,
                               const Outcome& outcome) {
    // An error needs no page, so it is dealt with before the opener is locked.
    if (outcome.kind == ClassLinkOpenerKind::Error) {
        return platform::StatusOverlay::showErrorWithStatus(outcome.text);
    }
    // Comes before the test of the opener, so the loading overlay goes away even when the opener
    // is gone.
    platform::StatusOverlay::dismiss();
    auto opener = weak.lock();
    if (!opener) return;
    KibPageLinks links;
    // The listener stays unset for every page opened here; the origin is given only where the
    // outcome asks for it.
    if (outcome.takesOrigin) links.origin = opener;
    auto next = ZoneRoutedPages::page(outcome.pageClass, argumentsOf(outcome.arguments), links);
    if (outcome.kind == ClassLinkOpenerKind::Present)
        return opener->presentViewController(next, true, nullptr);
    // The back button over a pushed page comes from the item of the page below it, so the untitled
    // item is set on the opener, and before the push. Presented pages have already returned above.
    if (outcome.emptyBackTitle) {
        auto back = std::make_shared<platform::BarButtonItem>();
        back->setStyle(platform::BarButtonItemStyle::Plain);
        opener->navigationItem().setBackBarButtonItem(std::move(back));
    }
    ZoneRoutedPages::push(*opener, next);
}
