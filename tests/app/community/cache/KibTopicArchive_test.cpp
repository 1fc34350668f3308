/*
 * Checks the topic list archive, a JSON envelope holding a version, a class name and fields,
 * against damaged input and over a round trip. Two helpers build envelopes by hand, so reading is
 * tested on text that archivedText did not write. A bad outer envelope makes unarchive return
 * nothing, whereas a bad element only drops out of the list.
 */
#include "app/community/cache/KibTopicArchive.h"

#include <gtest/gtest.h>

#include "app/community/model/KibTopic.h"
#include "app/community/model/ZoneTopic.h"

using nlohmann::json;

namespace {

std::string listArchive(const json& topics) {
    return json{{"v", 1}, {"class", "KibTopicArray"}, {"fields", {{"topics", topics}}}}.dump();
}

json topicArchive(const char* className, const char* id) {
    return {{"v", 1}, {"class", className}, {"fields", {{"topicId", id}}}};
}

TEST(KibTopicArchiveTest, BytesThatAreNoListArchiveReadAsNothing) {
    // The explicit length of 3 is needed because that string starts with a zero byte and would
    // otherwise be empty. The last case is well-formed JSON, so it tests deep nesting and the
    // wrong shape.
    const std::string cases[] = {
        "",
        "garbage",
        std::string("\0\xff\xfe", 3),
        "[]",
        R"({"v":1,"class":"KibTopic","fields":{}})",
        R"({"v":2,"class":"KibTopicArray","fields":{"topics":[]}})",
        R"({"v":1,"class":"KibTopicArray","fields":{}})",
        R"({"v":1,"class":"KibTopicArray","fields":{"topics":"t-1"}})",
        listArchive(json::array()).substr(0, 30),
        std::string(300, '[') + std::string(300, ']'),
    };
    for (const auto& bytes : cases) EXPECT_FALSE(KibTopicArchive::unarchive(bytes)) << bytes;
}

TEST(KibTopicArchiveTest, ElementsThatAreNoTopicArchiveAreSkipped) {
    // Two of seven elements survive. The last one names a known class but has no fields, so the
    // class name alone is not enough.
    auto topics = KibTopicArchive::unarchive(listArchive(
        {topicArchive("ZoneTopic", "t-1"), topicArchive("KibUser", "u"), "text", nullptr, 7,
         topicArchive("KibTopic", "t-2"), json{{"v", 1}, {"class", "ZoneTopic"}}}));
    ASSERT_TRUE(topics);
    ASSERT_EQ(topics->size(), 2u);
    EXPECT_EQ((*topics)[0]->className(), "ZoneTopic");
    EXPECT_EQ((*topics)[0]->topicId(), "t-1");
    EXPECT_EQ((*topics)[1]->className(), "KibTopic");
    EXPECT_EQ((*topics)[1]->topicId(), "t-2");
}

TEST(KibTopicArchiveTest, AbsentTopicsAreLeftOutAndOrderIsKept) {
    KibTopicArchive::Topics list = {makeModel<ZoneTopic>(json{{"topicId", "a"}}), nullptr,
                                    makeModel<KibTopic>(json{{"topicId", "b"}})};
    auto back = KibTopicArchive::unarchive(KibTopicArchive::archivedText(list));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0]->topicId(), "a");
    EXPECT_EQ((*back)[1]->topicId(), "b");
}

}  // namespace
