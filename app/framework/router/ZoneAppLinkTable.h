#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// What a parsed "kib://" app link opens, by its kind ("id" on the wire) and, for some kinds, its
// further target ("app").
struct ZoneAppLinkRoute {
    enum class Kind {
        // The app-wide web page on the link value's address.
        WebPage,
        // The link value routed again as an operation's link.
        Inner,
        // The list of the user's joined communities (content type 0) or circles (1).
        JoinedList,
        // Another application, named by the "app" value.
        OtherApp,
    };

    Kind kind;
    long long contentType = 0;
};

class ZoneAppLinkTable {
  public:
    // Texts are compared exactly; a kind or an app that is no text opens nothing.
    static std::optional<ZoneAppLinkRoute> routeOf(const nlohmann::json& identify,
                                                   const nlohmann::json& app);
    // The other application's address: the "app" value up to its first "**" (where the link
    // had "&&"), followed by "://".
    static std::string otherAppAddress(const std::string& app);
};
