#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace demo {

// The community's demo topics as the server first holds them, per circle, in server order
// (newest first): c1001 has 45 topics over its three categories, with every kind of attachment
// and a few featured ones; c2001 has featured topics and no categories; c1002 and c1003 hold
// the topics pushed to their classes; any other circle none.
// Each topic names its creator; whether a user may delete it is decided per call.
class CommunityTopics {
  public:
    static constexpr const char* kVideoId = "v9001";
    static constexpr const char* kConvertingVideoId = "v9002";
    static constexpr const char* kNoticeTopicId = "77";
    // Every circle that holds topics.
    static constexpr const char* kCircles[] = {"c1001", "c2001", "c1002", "c1003"};

    static nlohmann::json topicsOf(const std::string& circleId);
    // A topic that the demo's own links name and no list shows (the home web page's class
    // notice, topic "77" of c1001); null for any other id.
    static nlohmann::json linkedTopic(const std::string& topicId);
    // Whether the topic was pushed to its class's members.
    static bool isPushed(const nlohmann::json& topic);
    // {"categoryId", "categoryName"} in order; empty for a circle without categories.
    static nlohmann::json categoriesOf(const std::string& circleId);
    // The topic creator record of a demo person ({"userId", "name", "roleId", "roleName"});
    // just the id for anyone else.
    static nlohmann::json creatorOf(const std::string& userId);
};

}  // namespace demo
