/*
 * Feeds parsed JSON replies to makeModel and checks the page, upload result, user list and user
 * group that come out, plus what dictionary() sends back. The list and group cases also follow
 * nested records into the KibUser objects built from them. Tests that care about diagnostics
 * create a LogCapture before building the model, because the messages are produced while the reply
 * is being read. Elsewhere the log is ignored.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/KibUploadResult.h"
#include "app/gateway/model/KibUserGroup.h"
#include "app/gateway/model/KibUserList.h"
#include "app/support/LogCapture.h"

using nlohmann::json;
using testing::ElementsAre;

namespace {

// total_page is set to 9 yet must not appear in the result, while the never-set total_size must
// appear as null. Comparing the whole object catches both a missing and an extra key.
TEST(KibPageTest, DictionarySendsThreeKeysWithNullForAbsent) {
    auto page = std::make_shared<KibPage>();
    page->setPage_size(10);
    page->setCurrent_page(1);
    page->setTotal_page(9);
    EXPECT_EQ(page->dictionary(),
              json::parse(R"({"page_size":10,"current_page":1,"total_size":null})"));
}

TEST(KibPageTest, BuiltFromTheRecordThatComesBack) {
    auto page = makeModel<KibPage>(
        json::parse(R"({"page_size":20,"current_page":"2","total_size":41,"total_page":3})"));
    // The string "2" is not converted to a number, so the same string goes back out in
    // dictionary().
    EXPECT_EQ(page->current_page(), "2");
    EXPECT_EQ(page->total_page(), 3);
    EXPECT_EQ(page->dictionary(),
              json::parse(R"({"page_size":20,"current_page":"2","total_size":41})"));
}

// Three outcomes for a key: id lands in file_id, crc is accepted without a field check or a log
// line, and mime is reported as unknown. The exact one-line match proves crc stayed quiet.
TEST(KibUploadResultTest, IdIsTheFileIdAndCrcIsDroppedQuietly) {
    LogCapture log;
    auto result = makeModel<KibUploadResult>(json::parse(
        R"({"id":"f-1","crc":"abc","full_name":"a.png","basename":"a","suffix":"png",
            "download_url":"http://d/a.png","length":1024,"mime":"image/png"})"));
    EXPECT_EQ(result->file_id(), "f-1");
    EXPECT_EQ(result->length(), 1024);
    EXPECT_EQ(result->download_url(), "http://d/a.png");
    EXPECT_THAT(log.lines(),
                ElementsAre(LogCapture::error("key(KibUploadResult.mime) is not found")));
    // This model has nothing to send, so dictionary() is null rather than an empty object.
    EXPECT_TRUE(result->dictionary().is_null());
}

TEST(KibUserListTest, ItemsGiveUsersInOrderAndPageGivesTheRecord) {
    LogCapture log;
    auto list = makeModel<KibUserList>(json::parse(
        R"({"page":{"page_size":2,"total_size":5},"items":[{"userId":"b"},{"userId":"a"}]})"));
    ASSERT_TRUE(list->page());
    EXPECT_EQ(list->page()->total_size(), 5);
    ASSERT_TRUE(list->users());
    ASSERT_EQ(list->users()->size(), 2u);
    EXPECT_EQ((*list->users())[0]->userId(), "b");
    EXPECT_EQ((*list->users())[1]->userId(), "a");
    EXPECT_TRUE(log.lines().empty());
}

// An absent items key leaves the optional unset, but a present one sets it whatever its type. A
// string, object or number therefore reads as an empty list, the same as null or [].
TEST(KibUserListTest, NullListIsEmptyAbsentListIsAbsent) {
    struct Case {
        const char* text;
        bool present;
        std::size_t size;
    } cases[] = {
        {R"({"items":null})", true, 0},    {R"({})", false, 0},
        {R"({"items":[]})", true, 0},      {R"({"items":"abc"})", true, 0},
        {R"({"items":{"k":1}})", true, 0}, {R"({"items":17})", true, 0},
    };
    for (const auto& c : cases) {
        auto list = makeModel<KibUserList>(json::parse(c.text));
        EXPECT_EQ(list->users().has_value(), c.present) << c.text;
        // The absent case has no list to measure, so the size is read behind this check.
        if (list->users()) EXPECT_EQ(list->users()->size(), c.size) << c.text;
    }
}

TEST(KibUserListTest, AnElementThatIsNoDictionaryGivesAnEmptyLoggedUser) {
    LogCapture log;
    auto list = makeModel<KibUserList>(json::parse(R"({"items":[{"userId":"a"},"x",null,[1]]})"));
    ASSERT_EQ(list->users()->size(), 4u);
    EXPECT_TRUE((*list->users())[1]->userId().is_null());
    // Four elements give four users; "x", null and [1] each add one line, hence 3. Bad elements
    // keep their position instead of being dropped.
    EXPECT_EQ(log.lines().size(), 3u);
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line, LogCapture::console("object init failed, not dictionary"));
    }
}

TEST(KibUserListTest, NullPageIsAbsentAndAnyOtherValueAnEmptyPage) {
    LogCapture log;
    EXPECT_FALSE(makeModel<KibUserList>(json::parse(R"({"page":null})"))->page());
    EXPECT_TRUE(log.lines().empty());
    auto list = makeModel<KibUserList>(json::parse(R"({"page":[1]})"));
    ASSERT_TRUE(list->page());
    EXPECT_TRUE(list->page()->page_size().is_null());
    EXPECT_THAT(log.texts(), ElementsAre("object init failed, not dictionary"));
}

// The member is called users, but the reply key is items, so a reply using the member's name is
// logged and stores nothing.
TEST(KibUserListTest, TheUsersNameIsNoKeyOfTheServer) {
    LogCapture log;
    auto list = makeModel<KibUserList>(json::parse(R"({"users":[{"userId":"a"}]})"));
    EXPECT_FALSE(list->users());
    EXPECT_THAT(log.lines(), ElementsAre(LogCapture::error("key(KibUserList.users) is not found")));
}

TEST(KibUserGroupTest, UserInfoVosGiveUsersInOrder) {
    LogCapture log;
    auto group = makeModel<KibUserGroup>(json::parse(
        R"({"groupId":"g","groupName":"一组","userInfoVos":[{"userId":"1"},{"userId":"2"},
            {"userId":"3"}],"sort":1})"));
    EXPECT_EQ(group->groupName(), "一组");
    ASSERT_EQ(group->userInfoVos()->size(), 3u);
    EXPECT_EQ((*group->userInfoVos())[2]->userId(), "3");
    EXPECT_THAT(log.lines(), ElementsAre(LogCapture::error("key(KibUserGroup.sort) is not found")));
    EXPECT_TRUE(
        makeModel<KibUserGroup>(json::parse(R"({"userInfoVos":null})"))->userInfoVos()->empty());
}

// The nested value is 250 empty arrays deep and must come back equal. The 3000 items are numbered
// from 0, so the last user's id is "2999".
TEST(KibModelsTest, DeepNestingInAFieldIsKeptAndLargeListsAreBuilt) {
    std::string deep = std::string(250, '[') + std::string(250, ']');
    auto user = makeModel<KibUser>(json{{"user_group_ids", json::parse(deep)}});
    EXPECT_EQ(user->user_group_ids(), json::parse(deep));
    json items = json::array();
    for (int i = 0; i < 3000; ++i) items.push_back({{"userId", std::to_string(i)}});
    auto list = makeModel<KibUserList>(json{{"items", items}});
    ASSERT_EQ(list->users()->size(), 3000u);
    EXPECT_EQ(list->users()->back()->userId(), "2999");
}

}  // namespace
