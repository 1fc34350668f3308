/*
 * Checks how the home page models are filled from server JSON. Link texts go straight into
 * KibHomePageLink, which keeps them as an address or splits them into six fields; makeModel fills
 * the other models key by key, and an operation parses its link on the way. Where LogCapture is
 * used, it shows whether a key was unknown to the model. Values of the wrong kind are fed in as
 * well, to pin down which are kept, converted or dropped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/framework/model/KibHomePageLink.h"
#include "app/framework/model/KibHomePageOperation.h"
#include "app/framework/model/WyxRevHomeBannerMode.h"
#include "app/framework/model/WyxRevHomeNavBtnModel.h"
#include "app/support/LogCapture.h"

using nlohmann::json;
using testing::ElementsAre;

namespace {

struct LinkCase {
    // Held as JSON rather than text so that null, numbers, arrays and objects can be passed in
    // too.
    json value;
    json linkUrl;
    std::vector<json> fields;  // type, trainId, categoryId, topicId, trainName, categoryName
};

// The order here must match the one in LinkCase::fields, since the two lists are compared position
// by position.
std::vector<json> fieldsOf(const KibHomePageLink& link) {
    return {link.type(),    link.trainId(),   link.categoryId(),
            link.topicId(), link.trainName(), link.categoryName()};
}

// Six JSON nulls: a field that was never filled, as distinct from the empty text that an empty
// piece gives.
const std::vector<json> kNone(6, nullptr);

TEST(KibHomePageLinkTest, ParsesEveryFormOfALinkValue) {
    const LinkCase cases[] = {
        {"http://kib.example/page", "http://kib.example/page", kNone},
        {"https://kib.example/a,b,c,d,e,f", "https://kib.example/a,b,c,d,e,f", kNone},
        {"www.example.org", "www.example.org", kNone},
        {"kib://\"name\"=\"班级\",\"id\"=\"training\"",
         "kib://\"name\"=\"班级\",\"id\"=\"training\"", kNone},
        {"3,12,5,77,Class A,Notice", nullptr, {"3", "12", "5", "77", "Class A", "Notice"}},
        {"5,c-1,,,青年干部班,", nullptr, {"5", "c-1", "", "", "青年干部班", ""}},
        {"1,,,,,", nullptr, {"1", "", "", "", "", ""}},
        {"HTTP://kib.example/a,b,c,d,e,f",
         nullptr,
         {"HTTP://kib.example/a", "b", "c", "d", "e", "f"}},
        {"Kib://x,1,2,3,4,5", nullptr, {"Kib://x", "1", "2", "3", "4", "5"}},
        {"1,2,3,4,5", nullptr, kNone},
        {"1,2,3,4,5,6,7", nullptr, kNone},
        {"3,12,5,77,Class, A,Notice", nullptr, kNone},
        {"", nullptr, kNone},
        {" http://x", nullptr, kNone},
        {nullptr, nullptr, kNone},
        {42, nullptr, kNone},
        {json::array({"http://x"}), nullptr, kNone},
        {json::object(), nullptr, kNone},
    };
    for (const auto& c : cases) {
        auto link = KibHomePageLink::initWithLinkUrl(c.value);
        ASSERT_TRUE(link);
        EXPECT_EQ(link->linkUrl(), c.linkUrl) << c.value;
        EXPECT_EQ(fieldsOf(*link), c.fields) << c.value;
    }
}

TEST(KibHomePageOperationTest, KeysFillNameIdentifyAppAndTheParsedLink) {
    LogCapture log;
    // The key "id" ends up in identify(), and valueForKey() must find it under its JSON name as
    // well.
    auto operation = makeModel<KibHomePageOperation>(json::parse(
        R"({"name":"青年干部班","id":"training","app":"kib","link":"2,c-9,k-1,t-7,班级,公告"})"));
    EXPECT_EQ(operation->name(), "青年干部班");
    EXPECT_EQ(operation->identify(), "training");
    EXPECT_EQ(operation->app(), "kib");
    ASSERT_TRUE(operation->link());
    EXPECT_EQ(operation->link()->type(), "2");
    EXPECT_EQ(operation->link()->topicId(), "t-7");
    EXPECT_EQ(operation->link()->categoryName(), "公告");
    EXPECT_EQ(operation->valueForKey("id"), "training");
    EXPECT_TRUE(log.lines().empty());
}

TEST(KibHomePageOperationTest, HostileValuesGiveEmptyFieldsAndALinkThatIsEmpty) {
    LogCapture log;
    auto operation = makeModel<KibHomePageOperation>(
        json::parse(R"({"link":null,"id":7,"url":"http://x","name":{"a":1}})"));
    // A null link still gives a link object, only an empty one. When the key never arrives, as
    // with the array below, there is no object at all, so callers have to handle both.
    ASSERT_TRUE(operation->link());
    EXPECT_TRUE(operation->link()->linkUrl().is_null());
    EXPECT_EQ(operation->identify(), 7);
    EXPECT_THAT(log.lines(),
                ElementsAre(LogCapture::error("key(KibHomePageOperation.url) is not found")));
    auto empty = makeModel<KibHomePageOperation>(json::parse("[1,2]"));
    EXPECT_FALSE(empty->link());
    EXPECT_TRUE(empty->identify().is_null());
}

TEST(WyxRevHomeModelsTest, BannerAndHelpButtonItemsFromTheServer) {
    LogCapture log;
    auto banner = makeModel<WyxRevHomeBannerMode>(json::parse(
        R"({"resourceId":"r-1","imgUrl":"http://img.example/b1.jpg","linkUrl":"kib://%22id%22",
            "adType":"1","useMethod":2,"orderIndex":3.9,"id":"b-1"})"));
    // The percent signs are not decoded: this model keeps the link as sent. Numbers are converted
    // instead, so "1" becomes 1, 3.9 is cut to 3 and, further down, "x" becomes 0.
    EXPECT_EQ(banner->linkUrl(), "kib://%22id%22");
    EXPECT_EQ(banner->adType(), 1);
    EXPECT_EQ(banner->orderIndex(), 3);
    auto help = makeModel<WyxRevHomeNavBtnModel>(json::parse(
        R"({"id":"n-1","imgUrl":"http://img.example/help.png","resourceId":"r-2","isOpen":"1",
            "adType":2,"linkUrl":"www.example.org/help","useMethod":"x"})"));
    EXPECT_EQ(help->isOpen(), 1);
    EXPECT_EQ(help->useMethod(), 0);
    EXPECT_EQ(help->linkUrl(), "www.example.org/help");
    EXPECT_TRUE(log.lines().empty());
    // Null, an array, a missing key and a model made from null must all read as 0.
    for (const char* text : {R"({"isOpen":null})", R"({"isOpen":[1]})", R"({})", "null"}) {
        EXPECT_EQ(makeModel<WyxRevHomeNavBtnModel>(json::parse(text))->isOpen(), 0) << text;
    }
}

}  // namespace
