/*
 * Checks how the class models are filled from server JSON through makeModel: which fields keep the
 * JSON type they arrived in, which are converted to whole numbers, decimals or flags, and what a
 * malformed reply leaves behind. The list models build their page and their elements from the same
 * reply, so one call exercises the whole tree. Where a LogCapture appears it is created before the
 * model, because the lines under test are written while the model is being filled. The last test
 * turns the direction round and looks at what a model assembled through setters gives back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/gateway/model/KibUser.h"
#include "app/support/LogCapture.h"
#include "app/training/model/KibClass.h"
#include "app/training/model/KibClassList.h"
#include "app/training/model/WyxRevClass.h"
#include "app/training/model/WyxRevClassList.h"

using nlohmann::json;
using testing::ElementsAre;

namespace {

// A "kib.class.list" reply as the server sends it.
json classListReply() {
    // The two entries carry the same codes in different JSON types, user_checked as 0 and "1",
    // userRoleCode as "04" and 6, and the second entry leaves out class_icon. One reply therefore
    // covers both conversions and an absent key.
    return json::parse(R"({
        "page":{"page_size":20,"current_page":1,"total_size":2,"total_page":1},
        "items":[
          {"class_id":"8a2c11","class_name":"2016年青年干部培训班","class_icon":"res-77",
           "class_checked":"0","user_checked":0,"start_date":"2016-09-01","end_date":"2016-09-30",
           "trainTimeLength":"30","class_address":"岳麓校区","userRoleCode":"04",
           "org_name":"培训中心"},
          {"class_id":"8a2c12","class_name":"党务培训班","class_checked":"2","user_checked":"1",
           "userRoleCode":6}
        ]})");
}

TEST(KibClassTest, BuildsFromTheListReplyKeepingTextsAndReadingCodes) {
    LogCapture log;
    auto list = makeModel<KibClassList>(classListReply());
    ASSERT_TRUE(list->page());
    EXPECT_EQ(list->page()->current_page(), 1);
    ASSERT_EQ(list->items()->size(), 2u);
    const auto& first = *(*list->items())[0];
    EXPECT_EQ(first.class_name(), "2016年青年干部培训班");
    // class_checked and trainTimeLength stay the texts the server sent, while userRoleCode "04" is
    // converted and compares equal to 4.
    EXPECT_EQ(first.class_checked(), "0");
    EXPECT_EQ(first.trainTimeLength(), "30");
    EXPECT_EQ(first.userRoleCode(), 4);
    EXPECT_FALSE(KibUser::isAdmin(first.userRoleCode()));
    const auto& second = *(*list->items())[1];
    EXPECT_EQ(second.class_checked(), "2");
    EXPECT_EQ(second.user_checked(), 1);
    EXPECT_TRUE(KibUser::isAdmin(second.userRoleCode()));
    // A key the reply leaves out reads as JSON null, not as an empty text, and its absence writes
    // no log line.
    EXPECT_TRUE(second.class_icon().is_null());
    EXPECT_TRUE(log.lines().empty());
}

TEST(KibClassTest, EnrolmentAndRoleCodesReadAsWholeNumbers) {
    // Fractions are cut toward zero, so 4.9 gives 4 and -2.7 gives -2. Texts are read from their
    // leading number: "06" is decimal 6, "4abc" gives 4 and "abc" gives 0. A number too large for
    // long long, 1e300, gives 0, as do null, arrays and objects.
    struct Case {
        json value;
        long long expected;
    } cases[] = {
        {"1", 1},
        {4, 4},
        {4.9, 4},
        {-2.7, -2},
        {" +3", 3},
        {"06", 6},
        {"4abc", 4},
        {"abc", 0},
        {"", 0},
        {nullptr, 0},
        {true, 1},
        {false, 0},
        {json::array(), 0},
        {json::object(), 0},
        {1e300, 0},
    };
    for (const auto& c : cases) {
        auto model =
            makeModel<KibClass>(json{{"user_checked", c.value}, {"userRoleCode", c.value}});
        EXPECT_EQ(model->user_checked(), c.expected) << c.value;
        EXPECT_EQ(model->userRoleCode(), c.expected) << c.value;
    }
    // A missing code reads as 0 too, so a caller cannot tell it from a null or a code of zero.
    EXPECT_EQ(makeModel<KibClass>(json::object())->userRoleCode(), 0);
}

TEST(KibClassTest, UnknownKeyIsLoggedAndTheOthersStillFill) {
    LogCapture log;
    auto model = makeModel<KibClass>(
        json::parse(R"({"class_id":"c1","teacher":"王老师","class_name":"班"})"));
    EXPECT_EQ(model->class_id(), "c1");
    EXPECT_EQ(model->class_name(), "班");
    // ElementsAre demands exactly one line, so a known key that started to be logged would fail
    // here as well.
    EXPECT_THAT(log.lines(), ElementsAre(LogCapture::error("key(KibClass.teacher) is not found")));
}

TEST(KibClassTest, ANumericClassIdIsKeptAsItCame) {
    auto model = makeModel<KibClass>(json::parse(R"({"class_id":1024})"));
    // The id stays the number 1024, so comparing it with the text "1024" would not match.
    EXPECT_EQ(model->class_id(), 1024);
}

TEST(WyxRevClassListTest, TrainingQueryReplyGivesOnlineClasses) {
    LogCapture log;
    // The counts arrive as a number, a text and the decimal 7.0, and the flags as "true" and 1, to
    // show that all of these forms are accepted. isGoing is absent and has to read as false.
    auto list = makeModel<WyxRevClassList>(json::parse(R"({
        "numbers":0,"size":1,"totalElements":"7","totalPages":7.0,
        "content":[{"class_id":"oc-1","class_name":"网络学院课程","progress":45.5,
                    "period_id":"p-3","isOnline":"true","isPeriod":1,"coverImg":"img-1",
                    "userRoleCode":"4"}]})"));
    EXPECT_EQ(list->size(), 1);
    EXPECT_EQ(list->totalElements(), 7);
    EXPECT_EQ(list->totalPages(), 7);
    ASSERT_EQ(list->content()->size(), 1u);
    const auto& online = *(*list->content())[0];
    EXPECT_DOUBLE_EQ(online.progress(), 45.5);
    EXPECT_EQ(online.period_id(), "p-3");
    EXPECT_FALSE(online.isGoing());
    EXPECT_TRUE(online.isOnline());
    EXPECT_TRUE(online.isPeriod());
    EXPECT_EQ(online.userRoleCode(), 4);
    EXPECT_EQ(online.className(), "WyxRevClass");
    // Elements under content do not appear under items, whose list still exists and is empty.
    EXPECT_TRUE(list->items()->empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST(WyxRevClassTest, FlagsAndProgressReadLeniently) {
    // One value is read both as a flag and as a number, and the two readings can differ: "yes" is
    // true but 0, and " 12.5" is true and 12.5. An array is false even when it holds a 1.
    struct Case {
        json value;
        bool flag;
        double number;
    } cases[] = {
        {"true", true, 0},
        {"TRUE", true, 0},
        {"yes", true, 0},
        {"1", true, 1},
        {"false", false, 0},
        {"0", false, 0},
        {" 12.5", true, 12.5},
        {"abc", false, 0},
        {nullptr, false, 0},
        {true, true, 1},
        {0, false, 0},
        {100, true, 100},
        {json::array({1}), false, 0},
        {json::object(), false, 0},
    };
    for (const auto& c : cases) {
        auto model = makeModel<WyxRevClass>(
            json{{"isOnline", c.value}, {"isGoing", c.value}, {"progress", c.value}});
        EXPECT_EQ(model->isOnline(), c.flag) << c.value;
        EXPECT_EQ(model->isGoing(), c.flag) << c.value;
        EXPECT_DOUBLE_EQ(model->progress(), c.number) << c.value;
    }
}

TEST(WyxRevClassListTest, ItemsInsteadOfContentHoldOnlineClasses) {
    auto list = makeModel<WyxRevClassList>(
        json::parse(R"({"items":[{"class_id":"a","progress":"100"}],"page":{"current_page":3}})"));
    ASSERT_EQ(list->items()->size(), 1u);
    // The cast proves that elements under items are built as WyxRevClass too, which is what makes
    // progress readable from them.
    auto online = std::dynamic_pointer_cast<WyxRevClass>((*list->items())[0]);
    ASSERT_TRUE(online);
    EXPECT_DOUBLE_EQ(online->progress(), 100);
    EXPECT_EQ(list->page()->current_page(), 3);
    EXPECT_TRUE(list->content()->empty());
}

TEST(KibClassListTest, ListsAreEmptyWhenMissingNullOrNoArray) {
    const char* texts[] = {R"({})", R"({"items":[]})", R"({"items":null})", R"({"items":"x"})",
                           R"({"items":{"class_id":"a"}})"};
    for (const char* text : texts) {
        auto list = makeModel<KibClassList>(json::parse(text));
        // The list itself must exist in each case, so callers can dereference items() without a
        // null check. A single object under items is not wrapped into a list of one.
        ASSERT_TRUE(list->items()) << text;
        EXPECT_TRUE(list->items()->empty()) << text;
        auto online = makeModel<WyxRevClassList>(json::parse(text));
        EXPECT_TRUE(online->items()->empty() && online->content()->empty()) << text;
    }
}

TEST(KibClassListTest, HostileElementsAndPagesGiveEmptyModelsInPlace) {
    LogCapture log;
    auto list = makeModel<KibClassList>(
        json::parse(R"({"page":"1","items":[{"class_id":"a"},7,null,"x",[{"class_id":"b"}]]})"));
    ASSERT_TRUE(list->page());
    EXPECT_TRUE(list->page()->current_page().is_null());
    // Bad elements keep their places, so an index into the list still matches the index in the
    // reply.
    ASSERT_EQ(list->items()->size(), 5u);
    EXPECT_EQ((*list->items())[0]->class_id(), "a");
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_TRUE((*list->items())[i]->class_id().is_null()) << i;
        EXPECT_EQ((*list->items())[i]->userRoleCode(), 0) << i;
    }
    // The page, given as the text "1", accounts for one line and the elements 7, null, "x" and the
    // nested array for four more, which makes five.
    EXPECT_EQ(log.lines().size(), 5u);
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line, LogCapture::console("object init failed, not dictionary"));
    }
}

TEST(KibClassListTest, ValuesThatAreNoDictionaryGiveEmptyModels) {
    for (const char* text : {"null", "[]", "\"abc\"", "12", "true"}) {
        // A fresh capture for each text keeps the count at one line per model.
        LogCapture log;
        auto list = makeModel<WyxRevClassList>(json::parse(text));
        // With no dictionary at all the page is absent, while the lists are present and empty, so
        // page() needs a null check that content() does not.
        EXPECT_FALSE(list->page()) << text;
        EXPECT_TRUE(list->content()->empty()) << text;
        EXPECT_EQ(list->totalPages(), 0) << text;
        EXPECT_THAT(log.texts(), ElementsAre("object init failed, not dictionary")) << text;
    }
}

TEST(KibClassTest, HandMadeClassesAreNeverSentNorArchived) {
    auto model = std::make_shared<KibClass>();
    model->setClass_id("c9");
    model->setClass_name("班级");
    // Values given through setters do not reach dictionary(), and the archived text restores a
    // model without them, so an id set by hand is lost on the round trip.
    EXPECT_TRUE(model->dictionary().is_null());
    auto restored = unarchiveModel<KibClass>(model->archivedText());
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->class_id().is_null());
}

}  // namespace
