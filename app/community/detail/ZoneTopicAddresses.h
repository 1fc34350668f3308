#pragma once

#include <string>
#include <string_view>

// The circle server's pages of a topic, and what a link tapped in such a page may do.
class ZoneTopicAddresses {
  public:
    static constexpr const char* kServerSetting = "circle.address";
    static constexpr const char* kSharePath = "/kib/topic/student/corvin_share";
    static constexpr const char* kGreatPath = "/kib/topic/student/to_great_topic_content_page";

    // The server's address, the path, "/", the topic id as one path segment (percent-encoded,
    // so no id reaches another path), "/".
    static std::string addressOf(std::string_view path, std::string_view topicId);
    static std::string pathSegment(std::string_view text);

    enum class Link {
        // An http(s) address (or one the server marks "URL"): the app-wide web page.
        WebPage,
        // A "kib://" app link: the link router.
        AppLink,
        // Any other scheme: not loaded at all.
        Refused,
    };
    static Link linkOf(std::string_view address);
};
