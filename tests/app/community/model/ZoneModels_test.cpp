/*
 * Builds the circle models from small JSON texts through makeModel and compares what their getters
 * and dictionary() give back. The cases cover renamed keys, string-to-number and string-to-bool
 * conversion, null for fields that were not given, and a link parsed out of a single text. Where
 * logging matters, a LogCapture is opened before the model is made, because the console line for
 * an undefined key is what tells a tolerated key from a known one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/community/model/ZoneCategory.h"
#include "app/community/model/ZoneCircle.h"
#include "app/community/model/ZoneOperation.h"
#include "app/community/model/ZonePage.h"
#include "app/community/model/ZoneRegister.h"
#include "app/support/LogCapture.h"

using nlohmann::json;
using testing::ElementsAre;

namespace {

TEST(ZoneCircleTest, CircleKeysFillTheClassFields) {
    LogCapture log;
    // Several keys are renamed on the way in: id fills class_id, training_name fills class_name
    // and checkStatus fills class_checked. Texts are converted too, so "true" reads as a bool and
    // "05" as the number 5.
    auto circle = makeModel<ZoneCircle>(json::parse(
        R"({"id":"c-1","training_name":"青年干部班","training_icon":"r-3","checkStatus":"1",
            "date_created":1474345678000,"isPrivacy":"true","userRoleCode":"05",
            "class_address":"岳麓"})"));
    EXPECT_EQ(circle->class_id(), "c-1");
    EXPECT_EQ(circle->class_name(), "青年干部班");
    EXPECT_EQ(circle->class_icon(), "r-3");
    EXPECT_EQ(circle->class_checked(), "1");
    EXPECT_EQ(circle->createdDate(), 1474345678000LL);
    EXPECT_TRUE(circle->isPrivacy());
    EXPECT_EQ(circle->userRoleCode(), 5);
    EXPECT_EQ(circle->class_address(), "岳麓");
    EXPECT_TRUE(log.lines().empty());
    // The same id key leaves class_id null on a plain KibClass, so the renaming comes with
    // ZoneCircle.
    EXPECT_TRUE(makeModel<KibClass>(json::parse(R"({"id":"c-1"})"))->class_id().is_null());
}

TEST(ZoneCategoryTest, KeysByName) {
    auto category = makeModel<ZoneCategory>(
        json::parse(R"({"categoryId":"k-1","categoryName":"学习心得","categoryIcon":"r-1"})"));
    EXPECT_EQ(category->categoryName(), "学习心得");
    EXPECT_TRUE(category->dictionary().is_null());
}

TEST(ZoneRegisterTest, DictionaryIsExactlyTheFourFields) {
    ZoneRegister record;
    record.setUserId("u-1");
    record.setRoleCode("04");
    // The comparison is exact: unset fields must appear as null, and an extra key would fail as
    // well.
    EXPECT_EQ(record.dictionary(), json::parse(R"({"userId":"u-1","userName":null,
        "roleCode":"04","roleName":null})"));
}

TEST(ZonePageTest, IsAPagingRecordOfItsOwnClass) {
    auto page = makeModel<ZonePage>(json::parse(R"({"page_size":10,"current_page":2})"));
    EXPECT_EQ(page->className(), "ZonePage");
    EXPECT_EQ(page->dictionary(), json::parse(R"({"page_size":10,"current_page":2,
        "total_size":null})"));
}

TEST(ZoneOperationTest, LinkUrlBecomesTheParsedLink) {
    LogCapture log;
    // The text is split at its commas. Piece one gives type "6", the empty fourth piece gives a
    // topicId of "" rather than null, and piece six gives categoryName.
    auto banner = makeModel<ZoneOperation>(json::parse(
        R"({"resourceId":"r-1","imgUrl":"http://img.example/b.jpg","useMethod":"1",
            "linkUrl":"6,c-1,k-2,,青年干部班,学习心得"})"));
    ASSERT_TRUE(banner->link());
    EXPECT_EQ(banner->link()->className(), "ZoneLink");
    EXPECT_EQ(banner->link()->type(), "6");
    EXPECT_EQ(banner->link()->categoryName(), "学习心得");
    EXPECT_EQ(banner->link()->topicId(), "");
    // A text without commas is kept whole as linkUrl, and type stays null.
    auto address = makeModel<ZoneOperation>(json::parse(R"({"linkUrl":"kib://\"id\"=\"x\""})"));
    EXPECT_EQ(address->link()->linkUrl(), "kib://\"id\"=\"x\"");
    EXPECT_TRUE(address->link()->type().is_null());
    EXPECT_TRUE(log.lines().empty());
}

TEST(ZoneOperationTest, HostileValuesGiveAnEmptyLinkAndNoCrash) {
    // None of these values is a string, yet the linkUrl key alone is enough for a link object to
    // be made, with its fields null.
    for (const char* text : {R"({"linkUrl":null})", R"({"linkUrl":5})", R"({"linkUrl":[]})",
                             R"({"linkUrl":{"linkUrl":"http://x"}})"}) {
        auto operation = makeModel<ZoneOperation>(json::parse(text));
        ASSERT_TRUE(operation->link()) << text;
        EXPECT_TRUE(operation->link()->linkUrl().is_null()) << text;
        EXPECT_TRUE(operation->link()->type().is_null()) << text;
    }
    LogCapture log;
    // An array has no keys to set, so no link is made and nothing is logged.
    auto silent = makeModel<ZoneOperation>(json::parse("[1]"));
    EXPECT_FALSE(silent->link());
    EXPECT_TRUE(log.lines().empty());
    auto unknown = makeModel<ZoneOperation>(json::parse(R"({"orderIndex":3,"imgUrl":null})"));
    EXPECT_TRUE(unknown->imgUrl().is_null());
    // Only orderIndex is reported. imgUrl is a known key, so its null is taken silently.
    EXPECT_THAT(log.lines(),
                ElementsAre(LogCapture::console("Set value:3 for undefinedKey:orderIndex")));
}

TEST(ZoneOperationTest, AHandMadeOperationCarriesAHandMadeLink) {
    ZoneOperation operation;
    auto link = std::make_shared<ZoneLink>();
    link->setLinkUrl("kib://\"name\"=\"班级\"");
    operation.setLink(link);
    EXPECT_EQ(operation.link()->linkUrl(), "kib://\"name\"=\"班级\"");
}

}  // namespace
