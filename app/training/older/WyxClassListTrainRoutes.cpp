/*
 * Turns a button of the class card and the class's state and role into a Destination: either a
 * page's class name with its arguments, or a notice that refuses. The review state is read first
 * and stops sign-in, evaluation and entering before any role is looked at. Nothing is opened or
 * shown here, so the caller acts on the result.
 */
#include "app/training/older/WyxClassListTrainRoutes.h"

#include "app/training/KibClassArgument.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Settings.h"

namespace {

using Destination = WyxClassListTrainRoutes::Destination;
using R = WyxClassMainRoutes;

Destination page(std::string className, KibPageArguments arguments) {
    return {std::move(className), std::move(arguments), std::nullopt, std::nullopt, false};
}

Destination refusal(const char* notice) {
    // The class name stays empty, so a caller has to look at the notice before the name.
    return {"", {}, std::nullopt, notice, false};
}

// A null id becomes an empty text, so the page receives a string rather than a JSON null.
nlohmann::json classId(const KibClass& klass) {
    return klass.class_id().is_null() ? nlohmann::json("") : klass.class_id();
}

Destination signUp(const KibClass& klass) {
    const long long role = klass.userRoleCode();
    // The sponsor is turned away before a page is chosen; otherwise the line below would send that
    // role to the administrators' page, as it does every role except the trainee.
    if (role == R::kSponsor) return refusal(R::kSponsorSignUp);
    const char* name = role == R::kTrainee ? "WyxStuSignMainController" : "AdminSignMainController";
    return page(name, {{"trainClass", KibClassArgument::of(klass)}});
}

Destination evaluate(const KibClass& klass) {
    if (WyxClassListTrainRoutes::managesClass(klass.userRoleCode()))
        return page("EvaluationViewController", {{"classId", classId(klass)}, {"type", 0}});
    return page("WyxEvaluateStuParentController", {{"classId", classId(klass)}});
}

}  // namespace

bool WyxClassListTrainRoutes::managesClass(long long roleCode) {
    // Both ends count: 1, 2 and 3 manage the class, 0 and 4 do not.
    return roleCode >= 1 && roleCode <= 3;
}

Destination WyxClassListTrainRoutes::destination(Action action, const KibClass& klass) {
    const bool underReview = klass.user_checked() == kUnderReviewState;
    switch (action) {
        case Action::details:
            // Details stay open for a class under review. The sign-up button is asked for when the
            // role is not a manager's: role 2 gives false, role 4 gives true.
            return page("SignupDetailViewController",
                        {{"classId", classId(klass)},
                         {"showSignupButton", !managesClass(klass.userRoleCode())}});
        case Action::signUp:
            return underReview ? refusal(kUnderReview) : signUp(klass);
        case Action::evaluate:
            return underReview ? refusal(kUnderReview) : evaluate(klass);
        case Action::enter:
            if (underReview) return refusal(kUnderReview);
            return page("WyxClassMainViewController", {{"mainClass", KibClassArgument::of(klass)}});
        case Action::more:
            return page("WyxClassListMoreController", {});
        case Action::help:
            return page("WyxTemplateWebViewController",
                        {{"urlString",
                          platform::Settings::shared().string("community.address") + kHelpPath}});
    }
    // Each action returns above; this empty destination covers a value outside the enum, and the
    // card ignores it.
    return {};
}
