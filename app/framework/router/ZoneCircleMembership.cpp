/*
 * Checks a circle's id against the list in the signed-in user's profile and adds it there.
 * isJoined and addToUserCircles share circleIdOf and listHolds, so they agree on what counts as a
 * member.
 */
#include "app/framework/router/ZoneCircleMembership.h"

#include "app/community/model/ZoneCircle.h"
#include "app/session/UserDefault.h"
#include "platform/foundation/Json.h"

namespace {

constexpr long long kOutsideAccountType = 1;

bool listHolds(const nlohmann::json& list, const std::string& id) {
    if (!list.is_array()) return false;
    for (const auto& entry : list) {
        // Each entry is read the same way as the circle's id. One that gives no text equals no id,
        // not even an empty one.
        if (platform::Json::text(entry) == id) return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> ZoneCircleMembership::circleIdOf(const ZoneCircle& circle) {
    return platform::Json::text(circle.class_id());
}

bool ZoneCircleMembership::isJoined(const ZoneCircle& circle) {
    auto id = circleIdOf(circle);
    return id && listHolds(UserDefault::sharedUser()->userCircles(), *id);
}

void ZoneCircleMembership::addToUserCircles(const ZoneCircle& circle) {
    auto id = circleIdOf(circle);
    if (!id) return;
    auto user = UserDefault::sharedUser();
    // This is a copy; the profile changes only when it is stored back below.
    nlohmann::json circles = user->userCircles();
    // A value that is no list holds nothing, so it passes this check and is replaced next.
    if (listHolds(circles, *id)) return;
    if (!circles.is_array()) circles = nlohmann::json::array();
    circles.push_back(*id);
    user->setUserCircles(std::move(circles));
}

bool ZoneCircleMembership::joinsByVerificationCode() {
    // An account type that is not set counts as 0, so that user registers.
    return UserDefault::sharedUser()->accountType().value_or(0) == kOutsideAccountType;
}
