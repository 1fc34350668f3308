/*
 * Turns a tapped button, a class and a role code into a Destination value, without opening
 * anything itself. The small builders above the two public functions cover the cases that depend
 * on the role or repeat a shape, and they hold no state. A result carries either a page name with
 * its arguments or a refusal notice; one with neither means the tap does nothing. The caller is
 * left to act on the value, so the routes can be checked without any screen.
 */
#include "app/training/main/WyxClassMainRoutes.h"

#include "app/gateway/model/KibUser.h"
#include "app/training/KibClassArgument.h"
#include "app/training/model/KibClass.h"

namespace {

using Destination = WyxClassMainRoutes::Destination;
using R = WyxClassMainRoutes;

Destination page(std::string className, KibPageArguments arguments,
                 std::optional<std::string> title = std::nullopt) {
    return {std::move(className), std::move(arguments), std::move(title), std::nullopt, false};
}

// A class without an id yields an empty string, so receiving pages find text under the key instead
// of null. Any other value passes through with its own JSON type.
nlohmann::json classId(const KibClass& klass) {
    return klass.class_id().is_null() ? nlohmann::json("") : klass.class_id();
}

// Role 5 gets the notice and an empty page name; role 4 gets the trainee page; any other code, 0
// included, falls to the admin page.
Destination signUp(const KibClass& klass, long long role) {
    if (role == R::kSponsor) return {"", {}, std::nullopt, R::kSponsorSignUp, false};
    const char* name = role == R::kTrainee ? "WyxStuSignMainController" : "AdminSignMainController";
    return page(name, {{"trainClass", KibClassArgument::of(klass)}});
}

Destination evaluate(const KibClass& klass, long long role) {
    if (KibUser::isAdmin(role)) {
        return page(
            "EvaluationViewController",
            {{"classId", classId(klass)}, {"type", 0}, {"mainClass", KibClassArgument::of(klass)}});
    }
    return page("WyxRevEvaluateListController", {{"classId", classId(klass)}});
}

Destination board(const char* className, const char* board, const KibClass& klass,
                  const char* title) {
    return page(className, {{"topicRequestType", board}, {"course", KibClassArgument::of(klass)}},
                title);
}

}  // namespace

Destination WyxClassMainRoutes::destination(Button button, const KibClass& klass, long long role) {
    const auto course = KibClassArgument::of(klass);
    switch (button) {
        case Button::schedule:
            return page("KibScheduleViewController", {{"course", course}});
        case Button::address:
            return page("WyxAlumniListViewController", {{"course", course}});
        // The forum is titled with the class's own name. A name that is not a string gives an
        // empty title, which still counts as a title when the page is pushed.
        case Button::forum:
            return page("KibTopicViewController",
                        {{"courseId", classId(klass)}, {"topicRequestType", kForumBoard}},
                        klass.class_name().is_string() ? klass.class_name().get<std::string>()
                                                       : std::string());
        case Button::teach:
            return board("KibDocViewController", kTeachBoard, klass, kTeach);
        case Button::data:
            return board("KibDocViewController", kDataBoard, klass, kData);
        case Button::album:
            return board("KibPhotoViewController", kAlbumBoard, klass, kAlbum);
        case Button::signUp:
            return signUp(klass, role);
        case Button::evaluate:
            return evaluate(klass, role);
        // The role is passed twice, as a number and as text with a zero in front: role 4 gives
        // userRoleCode 4 and userRole "04".
        case Button::broadcast:
            return page("KibTopicViewController",
                        {{"courseId", classId(klass)},
                         {"userRoleCode", role},
                         {"userRole", "0" + std::to_string(role)},
                         {"topicRequestType", kBroadcastBoard}},
                        kBroadcast);
        case Button::questionnaire:
            return page(KibUser::isAdmin(role) ? "WyxAdminQuestionnaireListController"
                                               : "WyxStuQuestionnaireListController",
                        {{"classId", classId(klass)}}, kQuestionnaireTitle);
        case Button::className: {
            auto details =
                page("SignupDetailViewController",
                     {{"classId", classId(klass)}, {"showSignupButton", !KibUser::isAdmin(role)}});
            details.originIsStackRoot = true;
            return details;
        }
    }
    // Reached only by a value outside the enumeration, as each enumerator returns above.
    return {};
}

// Matches the titles that the class home writes on its slots from these same constants, so a
// renamed constant keeps both sides in step.
Destination WyxClassMainRoutes::functionDestination(const std::string& title,
                                                    const KibClass& klass) {
    if (title == kPick) {
        return page("KibPickSendViewController", {{"classId", classId(klass)}, {"showPick", true}},
                    kPick);
    }
    if (title == kHomework) {
        return page("WyxHomeworkViewController", {{"course", KibClassArgument::of(klass)}},
                    kHomeworkTitle);
    }
    if (title == kCourse) {
        return page("WyxCourseViewController", {{"course", KibClassArgument::of(klass)}}, kCourse);
    }
    return {};
}
