/*
 * Decides from two JSON values what an app link opens, without opening it. routeOf turns both into
 * text and chooses by kind; "ad" and "thirdApp" look at the target too. An empty result means
 * there is nothing to open.
 */
#include "app/framework/router/ZoneAppLinkTable.h"

namespace {

using Kind = ZoneAppLinkRoute::Kind;

constexpr const char* kAppSeparator = "**";

std::string textOf(const nlohmann::json& value) {
    // A value that is no text becomes an empty one, which matches no kind and no target below.
    return value.is_string() ? value.get<std::string>() : std::string();
}

// An advertisement names where it leads in its "app" value.
std::optional<ZoneAppLinkRoute> advertisementRoute(const std::string& app) {
    if (app == "web") return ZoneAppLinkRoute{Kind::WebPage};
    if (app == "lanqiao") return ZoneAppLinkRoute{Kind::Inner};
    return std::nullopt;
}

}  // namespace

std::optional<ZoneAppLinkRoute> ZoneAppLinkTable::routeOf(const nlohmann::json& identify,
                                                          const nlohmann::json& app) {
    const std::string kind = textOf(identify);
    const std::string target = textOf(app);
    if (kind == "ad") return advertisementRoute(target);
    if (kind == "community") return ZoneAppLinkRoute{Kind::JoinedList, 0};
    if (kind == "circle") return ZoneAppLinkRoute{Kind::JoinedList, 1};
    if (kind == "thirdApp") {
        // Only the presence of the separator is checked: "someapp" opens nothing, "someapp**page"
        // gives OtherApp.
        if (target.find(kAppSeparator) == std::string::npos) return std::nullopt;
        return ZoneAppLinkRoute{Kind::OtherApp};
    }
    if (kind == "web") return ZoneAppLinkRoute{Kind::WebPage};
    if (kind == "inner") return ZoneAppLinkRoute{Kind::Inner};
    return std::nullopt;
}

std::string ZoneAppLinkTable::otherAppAddress(const std::string& app) {
    return app.substr(0, app.find(kAppSeparator)) + "://";
}
