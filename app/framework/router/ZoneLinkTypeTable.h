#pragma once

#include <nlohmann/json.hpp>
#include <optional>

// What an operation link's type opens. Every route names the circle of the link's class (its
// trainId and trainName); a route with a category also hands on the link's category.
struct ZoneLinkTypeRoute {
    enum class Kind {
        // A public community: members enter, others join first.
        Community,
        // A closed circle: only members enter.
        ClosedCircle,
        // A page inside a circle, shown once the user is a member.
        CirclePage,
        // The circle itself, once the user is a member.
        Circle,
        OnlineClass,
        OfflineClass,
        MainShell,
    };

    Kind kind;
    bool withCategory = false;
    // CirclePage: the page's class name, and the argument that carries the link's topic (null
    // for a page that takes no topic).
    const char* pageClass = nullptr;
    const char* topicArgument = nullptr;
};

// The link types 1 to 15 of an operation link; every other type opens nothing.
class ZoneLinkTypeTable {
  public:
    // The type as the link holds it: a text read by its leading number ("3", " 3x"); anything
    // else reads as 0.
    static long long typeOf(const nlohmann::json& type);
    static std::optional<ZoneLinkTypeRoute> routeOf(long long type);
};
