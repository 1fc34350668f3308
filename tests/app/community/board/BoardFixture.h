#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../pages/CommunityPageFixture.h"
#include "app/community/KibClassDataBase.h"
#include "app/community/model/KibTopic.h"
#include "platform/foundation/RunLoop.h"

namespace community::test {

using KibTopics = std::vector<std::shared_ptr<KibTopic>>;

// The demo user signed in, with the class boards' pages opened through the page registry as
// their openers do.
class BoardFixture : public CommunityPageFixture {
  protected:
    static std::vector<std::string> idsOfTopics(const KibTopics& topics) {
        std::vector<std::string> ids;
        for (const auto& topic : topics)
            ids.push_back(topic ? platform::Json::text(topic->topicId()).value_or("") : "");
        return ids;
    }
    static std::shared_ptr<KibTopic> topicWithId(const std::string& id) {
        auto topic = std::make_shared<KibTopic>();
        topic->setTopicId(id);
        topic->setContent("缓存的话题" + id);
        return topic;
    }
    // What the cache holds for the class now, after the write-backs have landed.
    std::vector<std::string> cached(const std::string& classId) {
        advance();
        auto topics = KibClassDataBase::sharedDatabase()->getCourseWithCourseId(classId);
        return topics ? idsOfTopics(*topics) : std::vector<std::string>{"(none)"};
    }
    static void fillCache(const std::string& classId, const std::vector<std::string>& ids) {
        auto database = KibClassDataBase::sharedDatabase();
        database->insertCourseWithCourseId(classId);
        KibTopics topics;
        for (const auto& id : ids) topics.push_back(topicWithId(id));
        database->updateCourseId(classId, topics);
    }
    static bool shownOverlay(const std::string& text) {
        const auto shown = overlays();
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }
    // Runs the loop while the demo holds a call, until the condition holds.
    template <class Condition>
    static bool runUntil(Condition condition) {
        for (int i = 0; i < 400 && !condition(); ++i) {
            platform::RunLoop::main().runFor(0.1);
            platform::RunLoop::main().runUntilIdle(0.05);
        }
        return condition();
    }
};

}  // namespace community::test
