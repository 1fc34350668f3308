/*
 * Feeds small JSON replies to makeModel and checks how each training model turns them into typed
 * fields: milliseconds into seconds, numbers into texts or back, and odd, null or absent values
 * into a defined result. Some fields are filled from the server's key as well as from the model's
 * own name, and the two can convert differently. Two tests go beyond a first fill: one takes a
 * model through its archived text and back, the other fills the same object twice.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/support/LogCapture.h"
#include "app/training/model/HomeworkList.h"
#include "app/training/model/KibActivity.h"
#include "app/training/model/KibAlbums.h"
#include "app/training/model/KibCertification.h"
#include "app/training/model/KibTrain.h"
#include "app/training/model/KibTrainDetail.h"

using nlohmann::json;
using testing::ElementsAre;

namespace {

// A "kib.class.classinfo_new" reply as the server sends it.
json classInfoReply() {
    // userTotal is a number and topicTotal a text, startDate a number with 123 odd milliseconds
    // and endDate a text, so one reply covers both forms of a count and of a date.
    return json::parse(R"({
        "trainId":"c1001","trainNo":"GB2026-08","trainName":"新任干部培训班","trainLevel":"01",
        "levelName":"集团级","userTotal":48,"topicTotal":"27","startDate":1765756800123,
        "endDate":"1766361600000","classIcon":"photo.png","isPick":"1","newMsg":"1",
        "userRoleCode":"04","newTopCount":3,"class_checked":"0","isOpenJob":"0",
        "isOpenCourse":"1","hasQuestionnare":"1"})");
}

TEST(KibTrainTest, ReadsTheServersKeysCountsAsTextsAndDatesInSeconds) {
    // The capture starts before the model is filled, so the empty log at the end covers the
    // reading of every key in the reply.
    LogCapture log;
    auto train = makeModel<KibTrain>(classInfoReply());
    EXPECT_EQ(train->userTotal(), "48");
    EXPECT_EQ(train->topicTotal(), "27");
    EXPECT_DOUBLE_EQ(*train->startDate(), 1765756800.123);
    EXPECT_DOUBLE_EQ(*train->endDate(), 1766361600.0);
    EXPECT_EQ(train->hasMsg(), "1");
    EXPECT_EQ(train->updateTopCount(), 3);
    EXPECT_EQ(train->userRoleCode(), "04");
    EXPECT_TRUE(KibTrain::isOn(train->isPick()));
    EXPECT_FALSE(KibTrain::isOn(train->isOpenJob()));
    EXPECT_FALSE(KibTrain::isOn(nullptr));
    EXPECT_TRUE(log.lines().empty());
}

TEST(KibTrainTest, TheFieldNamesAreAcceptedTooAndNullDatesStayAbsent) {
    auto train = makeModel<KibTrain>(
        json{{"hasMsg", "1"}, {"updateTopCount", 2}, {"startDate", nullptr}, {"endDate", "x"}});
    EXPECT_EQ(train->hasMsg(), "1");
    EXPECT_EQ(train->updateTopCount(), 2);
    EXPECT_FALSE(train->startDate());
    // A text with no number in it reads as 0, as the platform reads number texts.
    EXPECT_EQ(train->endDate(), 0.0);
}

TEST(KibTrainTest, ArchivesItsTenKeysAsTheyAreKept) {
    auto train = makeModel<KibTrain>(classInfoReply());
    // If the archive were read like a server reply, the dates would be divided by 1000 a second
    // time, 1765756800.123 becoming about 1765756.8.
    auto back = unarchiveModel<KibTrain>(train->archivedText());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->trainId(), "c1001");
    EXPECT_EQ(back->levelName(), "集团级");
    EXPECT_EQ(back->userTotal(), "48");
    EXPECT_EQ(back->classIcon(), "photo.png");
    // The dates come back in seconds, not divided again.
    EXPECT_DOUBLE_EQ(*back->startDate(), 1765756800.123);
    EXPECT_DOUBLE_EQ(*back->endDate(), 1766361600.0);
    // The other eight fields are not archived.
    EXPECT_TRUE(back->isPick().is_null());
    EXPECT_TRUE(back->userRoleCode().is_null());
    EXPECT_TRUE(back->updateTopCount().is_null());
}

TEST(KibTrainDetailTest, BothSpellingsFillTheNumbersAndNullNumbersReadZero) {
    struct Case {
        json reply;
        long long people;
        double meals;
    };
    // The key decides whether a fraction survives: under trainMeals 600.9 reads 600, under
    // trainMealsFee 900.5 stays as it is. The number of people is cut to a whole one, 40.7 to 40.
    const Case cases[] = {
        {{{"trainPepoleNumber", 40.7}, {"trainMeals", 600.9}}, 40, 600.0},
        {{{"trainPeopleNumber", "35"}, {"trainMealsFee", 900.5}}, 35, 900.5},
        {{{"trainPepoleNumber", nullptr}, {"trainMeals", "abc"}}, 0, 0.0},
        {json::object(), 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        auto detail = makeModel<KibTrainDetail>(c.reply);
        EXPECT_EQ(detail->trainPeopleNumber(), c.people);
        EXPECT_DOUBLE_EQ(detail->trainMealsFee(), c.meals);
        EXPECT_DOUBLE_EQ(detail->trainTotalFee(), 0.0);
    }
}

TEST(KibActivityTest, OnlyTheDateIsConverted) {
    auto activity = makeModel<KibActivity>(json{{"date", "1765760400000"},
                                                {"subject", "开班仪式"},
                                                {"activity_type", KibActivity::kLecture},
                                                {"location", 302}});
    EXPECT_DOUBLE_EQ(*activity->date_time(), 1765760400.0);
    EXPECT_EQ(activity->subject(), "开班仪式");
    EXPECT_EQ(activity->location(), 302);
    EXPECT_EQ(activity->valueForKey("date"), 1765760400.0);
}

TEST(HomeworkTest, StatusComesOnlyFromItsTextsAndAnUnknownOneLeavesTheLastStatus) {
    auto list = makeModel<HomeworkList>(json::parse(R"({
        "page":{"current_page":2},
        "items":[{"status":"0"},{"status":"1"},{"status":"2"},{"status":"3"},{"status":3},
                 {"status":"9"},{"jobTitle":"结业论文"}]})"));
    std::vector<HomeworkStatus> statuses;
    for (const auto& homework : *list->items()) statuses.push_back(homework->status());
    using S = HomeworkStatus;
    // Each item fills a new model, which starts as not submitted, so the number 3, the unknown "9"
    // and the missing status all leave it there.
    EXPECT_THAT(statuses, ElementsAre(S::notSubmitted, S::submitted, S::submitted, S::reviewed,
                                      S::notSubmitted, S::notSubmitted, S::notSubmitted));
    auto homework = makeModel<Homework>(json::array({json{{"status", "3"}}}));
    EXPECT_EQ(homework->status(), S::notSubmitted);
    homework->initWithDictionary(json{{"status", "3"}});
    // "late" matches no status, so the one from the fill before stays. A model filled again does
    // not go back to its starting status.
    homework->initWithDictionary(json{{"status", "late"}});
    EXPECT_EQ(homework->status(), S::reviewed);
}

TEST(KibAlbumsTest, ItemsAreAttachmentsAndAnAbsentListStaysAbsent) {
    auto album = makeModel<KibAlbums>(json::parse(R"({
        "page":{"current_page":1,"page_size":20},
        "items":[{"attachmentType":"image","resourceId":"photo.png"},"not an object"]})"));
    // An entry that is no object still makes an attachment, with null fields, so the list keeps
    // its length and order.
    ASSERT_EQ(album->items()->size(), 2u);
    EXPECT_EQ(album->items()->front()->resourceId(), "photo.png");
    EXPECT_TRUE(album->items()->back()->attachmentType().is_null());
    // No "items" key gives no list at all, while a null one gives a list that is there but empty;
    // callers must check before they dereference.
    EXPECT_FALSE(makeModel<KibAlbums>(json::object())->items());
    EXPECT_TRUE(makeModel<KibAlbums>(json{{"items", nullptr}})->items()->empty());
}

TEST(KibCertificationTest, GrantedByThePlatformsReadingOfAFlagText) {
    // Leading blanks, a sign and zeros are skipped, then a digit from 1 to 9 or a Y or T means
    // yes. In "  +007" the 7 is what counts; in "-0" nothing is left after the zero, so it reads
    // as no. A number works too, while null or an array reads as no.
    const std::pair<json, bool> cases[] = {
        {"1", true},  {"  +007", true}, {"Yes", true},          {"true", true},
        {"0", false}, {"", false},      {"no", false},          {"-0", false},
        {1, true},    {nullptr, false}, {json::array(), false},
    };
    for (const auto& [grant, granted] : cases) {
        SCOPED_TRACE(grant.dump());
        EXPECT_EQ(makeModel<KibCertification>(json{{"isGrant", grant}})->isGranted(), granted);
    }
}

}  // namespace
