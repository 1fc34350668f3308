#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class ZoneCircle;

// The signed-in user's circles as the profile lists them (UserDefault userCircles), and how a
// user who is not a member joins.
class ZoneCircleMembership {
  public:
    // The circle's id equals, as a text, an entry of the profile's list; a circle without an id
    // is nobody's.
    static bool isJoined(const ZoneCircle& circle);
    // Appends the circle's id to the profile's list and stores it, unless it is there already or
    // the circle has no id. A stored value that is no list is replaced by a new one.
    static void addToUserCircles(const ZoneCircle& circle);
    // A user from outside the organisation (account type 1) joins by a verification code; every
    // other user registers.
    static bool joinsByVerificationCode();
    // The circle's id as a text: a number as its digits, anything else as nothing.
    static std::optional<std::string> circleIdOf(const ZoneCircle& circle);
};
