/*
 * Builds a topic's page address from the server setting and sorts tapped links by their prefix. An
 * id of "42" gives the server, the path and then "/42/".
 */
#include "app/community/detail/ZoneTopicAddresses.h"

#include "platform/foundation/PercentEscapeSet.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URLEscaping.h"

std::string ZoneTopicAddresses::pathSegment(std::string_view text) {
    auto segment = platform::URLEscaping::escape(text, platform::PercentEscapeSet::queryValue());
    // "." and ".." would name this folder or the one above it.
    if (segment == "." || segment == "..") {
        // An id of ".." becomes "%2E%2E", one "%2E" for each dot.
        std::string dots;
        for (std::size_t i = 0; i < segment.size(); ++i) dots += "%2E";
        return dots;
    }
    return segment;
}

std::string ZoneTopicAddresses::addressOf(std::string_view path, std::string_view topicId) {
    return platform::Settings::shared().string(kServerSetting) + std::string(path) + "/" +
           pathSegment(topicId) + "/";
}

ZoneTopicAddresses::Link ZoneTopicAddresses::linkOf(std::string_view address) {
    if (address.substr(0, 3) == "URL" || address.substr(0, 4) == "http") {
        // "http" alone would also let through a scheme such as "httpx:".
        if (address.substr(0, 3) == "URL" || address.substr(0, 7) == "http://" ||
            address.substr(0, 8) == "https://")
            return Link::WebPage;
        return Link::Refused;
    }
    if (address.substr(0, 6) == "kib://") return Link::AppLink;
    return Link::Refused;
}
