/*
 * Exercises the declarative key table that drives the models: each entry ties a JSON key to a
 * member, and flags choose whether it is sent, archived or both. Holder declares entries of
 * different kinds, and the tests push replies through makeModel, then look at dictionary(),
 * valueForKey() and the archive round trip. Nested models follow the same paths through their own
 * tables. The last test turns to models in which two reply keys feed one field and checks that
 * null never wins over a value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <functional>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/KibUploadResult.h"
#include "app/gateway/model/KibUser.h"
#include "app/gateway/model/ModelKeyTable.h"
#include "app/gateway/model/ModelProperty.h"
#include "app/gateway/model/OrvDataHeader.h"
#include "app/support/LogCapture.h"
#include "app/training/model/WyxRevClassDetail.h"
#include "app/training/model/WyxRevTask.h"

using nlohmann::json;
using testing::ElementsAre;

namespace {

// Adds no keys of its own; it only gives the inherited table another class name, which lets a test
// tell which type was built for a member declared as KibPage.
class SubPage : public KibPage {
  protected:
    const ModelKeyTable& keyTable() const override {
        // Static because the method returns a reference: the table is built on first use and must
        // outlive the call.
        static const ModelKeyTable table("SubPage", KibPage::keyTable());
        return table;
    }
};

// One member of every kind the table knows, each with its own forms.
class Holder : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override {
        using T = Holder;
        using F = ModelKeyTable;
        // Flags are combined with a bitwise or. The member flagged_ appears twice: flagged is its
        // key for replies and sending, flaggedInArchive its key in archives only. For page, the
        // template argument makes the table build a SubPage although the member is a pointer to
        // KibPage.
        static const ModelKeyTable table =
            ModelKeyTable("Holder")
                .key("count", &T::count_, F::kSent | F::kArchived)
                .key("ratio", &T::ratio_, F::kSent)
                .key("on", &T::on_, F::kArchived)
                .key("read", &T::read_, F::kSentIfPresent)
                .key("title", &T::title_, F::kSentIfPresent)
                .also("title", &T::heading_)
                .key("owner", &T::owner_, F::kSentIfPresent | F::kArchived | F::kBuiltFromNull)
                .key<SubPage>("page", &T::page_, F::kSentIfPresent)
                .key("users", &T::users_, F::kSent | F::kArchived)
                .key("flagged", &T::flagged_, F::kSent)
                .key("flaggedInArchive", &T::flagged_, F::kArchived | F::kArchiveKey);
        return table;
    }

    MODEL_PROPERTY(long long, count, Count);
    MODEL_PROPERTY(double, ratio, Ratio);
    MODEL_PROPERTY(bool, on, On);
    // Optional, so that a reply without a usable value can be told apart from an explicit false.
    MODEL_PROPERTY(std::optional<bool>, read, Read);
    MODEL_PROPERTY(json, title, Title);
    MODEL_PROPERTY(json, heading, Heading);
    MODEL_PROPERTY(std::shared_ptr<KibUser>, owner, Owner);
    MODEL_PROPERTY(std::shared_ptr<KibPage>, page, Page);
    // The optional separates a list that never arrived from an empty one; sending blurs that
    // difference, archiving keeps it.
    MODEL_PROPERTY(std::optional<std::vector<std::shared_ptr<KibUser>>>, users, Users);
    MODEL_PROPERTY(json, flagged, Flagged);
};

// Text is converted to the member's type: "12 apples" yields its leading number 12, "0.25" yields
// 0.25 and "YES" yields true. The 0 under read becomes a real false, not an absent value.
TEST(ModelKeyFormsTest, ScalarsAreReadLenientlyAndSentAsJson) {
    auto model = makeModel<Holder>(
        json::parse(R"({"count":"12 apples","ratio":"0.25","on":"YES","read":0})"));
    EXPECT_EQ(model->count(), 12);
    EXPECT_DOUBLE_EQ(model->ratio(), 0.25);
    EXPECT_TRUE(model->on());
    EXPECT_EQ(model->read(), false);
    auto sent = model->dictionary();
    EXPECT_EQ(sent["count"], 12);
    EXPECT_EQ(sent["ratio"], 0.25);
    EXPECT_EQ(sent["read"], false);
    // The key on is archived but not sent, yet valueForKey still reads it, since reading by key
    // does not depend on the sending flag.
    EXPECT_FALSE(sent.contains("on"));
    EXPECT_EQ(model->valueForKey("on"), true);
    // Null and an array both leave the optional unset rather than turning into false.
    EXPECT_FALSE(makeModel<Holder>(json::parse(R"({"read":null})"))->read().has_value());
    EXPECT_FALSE(makeModel<Holder>(json::parse(R"({"read":[1]})"))->read().has_value());
}

// One reply key fills two members, but heading has no key of its own and so is never sent.
TEST(ModelKeyFormsTest, AlsoStoresTheValueInTheSecondMember) {
    auto model = makeModel<Holder>(json::parse(R"({"title":"标题"})"));
    EXPECT_EQ(model->title(), "标题");
    EXPECT_EQ(model->heading(), "标题");
    EXPECT_FALSE(model->dictionary().contains("heading"));
}

TEST(ModelKeyFormsTest, NestedModelsAreSentAsTheirDictionaries) {
    LogCapture log;
    auto model = makeModel<Holder>(json::parse(
        R"({"owner":null,"page":{"page_size":5},"users":[{"userId":"a"},{"userId":"b"}]})"));
    // The kBuiltFromNull flag makes a null owner into an empty user, at the cost of one log line.
    // Without it there would be no object to check here.
    ASSERT_TRUE(model->owner());
    EXPECT_TRUE(model->owner()->userId().is_null());
    EXPECT_THAT(log.texts(), ElementsAre("object init failed, not dictionary"));
    ASSERT_TRUE(model->page());
    // The class name shows that the type given in the table was built, not the member's declared
    // type.
    EXPECT_EQ(model->page()->className(), "SubPage");
    auto sent = model->dictionary();
    EXPECT_TRUE(sent["owner"].is_object());
    EXPECT_EQ(sent["page"]["page_size"], 5);
    ASSERT_EQ(sent["users"].size(), 2u);
    EXPECT_EQ(sent["users"][1]["userId"], "b");

    // A Holder that read nothing drops the sent-if-present owner and page, while users, marked
    // kSent, goes out as an empty array even though no list was set.
    auto bare = std::make_shared<Holder>();
    auto bareSent = bare->dictionary();
    EXPECT_FALSE(bareSent.contains("owner"));
    EXPECT_FALSE(bareSent.contains("page"));
    EXPECT_EQ(bareSent["users"], json::array());
    EXPECT_TRUE(bare->valueForKey("owner").is_null());
}

// The archive of a nested model carries its own class entry, so each one is checked by type when
// restored. Only what KibUser itself archives survives: the name comes back, the loginName "la"
// does not.
TEST(ModelKeyFormsTest, NestedModelsAreArchivedAsTheirOwnArchives) {
    auto model = makeModel<Holder>(json::parse(
        R"({"count":3,"on":true,"flagged":1,"owner":{"userId":"u1","name":"李四"},
            "users":[{"userId":"a","loginName":"la"}]})"));
    auto text = model->archivedText();
    auto fields = json::parse(text)["fields"];
    EXPECT_EQ(fields["owner"]["class"], "KibUser");
    EXPECT_EQ(fields["flaggedInArchive"], 1);
    EXPECT_FALSE(fields.contains("flagged"));
    auto restored = unarchiveModel<Holder>(text);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->count(), 3);
    EXPECT_TRUE(restored->on());
    EXPECT_EQ(restored->flagged(), 1);
    ASSERT_TRUE(restored->owner());
    EXPECT_EQ(restored->owner()->name(), "李四");
    ASSERT_TRUE(restored->users());
    ASSERT_EQ(restored->users()->size(), 1u);
    EXPECT_EQ((*restored->users())[0]->userId(), "a");
    EXPECT_TRUE((*restored->users())[0]->loginName().is_null());
    // An unset list restores as unset, unlike dictionary(), which turns it into an empty array.
    EXPECT_FALSE(unarchiveModel<Holder>(std::make_shared<Holder>()->archivedText())->users());
}

// A nested failure does not reject the whole archive. The owner names class KibPage where KibUser
// is needed, so it is absent. Of the five list elements only the first is a valid user archive,
// and the other four are skipped, leaving a size of 1.
TEST(ModelKeyFormsTest, ForeignOrBrokenNestedArchivesReadAsAbsent) {
    auto archive = json::parse(R"({"v":1,"class":"Holder","fields":{
        "owner":{"v":1,"class":"KibPage","fields":{}},
        "users":[{"v":1,"class":"KibUser","fields":{"userId":"ok"}},"x",{"v":2},null,
                 {"v":1,"class":"KibUser","fields":[]}]}})");
    auto restored = unarchiveModel<Holder>(archive.dump());
    ASSERT_TRUE(restored);
    EXPECT_FALSE(restored->owner());
    ASSERT_EQ(restored->users()->size(), 1u);
    EXPECT_EQ((*restored->users())[0]->userId(), "ok");
    // With no list at all under users, the member is unset rather than empty.
    archive["fields"]["users"] = "not a list";
    EXPECT_FALSE(unarchiveModel<Holder>(archive.dump())->users());
}

// An archive key found in a reply is treated as unknown: it is logged and flagged stays null.
TEST(ModelKeyFormsTest, AnArchiveKeyIsNoKeyOfTheDictionary) {
    LogCapture log;
    auto model = makeModel<Holder>(json::parse(R"({"flaggedInArchive":1})"));
    EXPECT_TRUE(model->flagged().is_null());
    EXPECT_THAT(log.lines(),
                ElementsAre(LogCapture::error("key(Holder.flaggedInArchive) is not found")));
}

// Where two keys of a reply feed one field, a null under the one never erases the other's value,
// whichever comes first in the keys' order.
TEST(ModelKeyFormsTest, ANullNeverErasesWhatTheOtherKeyOfTheFieldGave) {
    auto fileId = [](const json& reply) { return makeModel<KibUploadResult>(reply)->file_id(); };
    auto deleted = [](const json& reply) { return makeModel<KibUser>(reply)->deleteInfo(); };
    auto description = [](const json& reply) {
        return makeModel<OrvDataHeader>(reply)->header_description();
    };
    // Returns the first task's name, or null when the list is unset or empty, so that a lost list
    // shows as a failed comparison instead of a crash.
    auto firstTask = [](const json& reply) {
        auto tasks = makeModel<WyxRevClassDetail>(reply)->tasks();
        return tasks && !tasks->empty() ? tasks->front()->name() : json();
    };
    // The pairs place the null on either side of the value in key order. For example file_id sorts
    // before id, so "A" must survive a later null and "B" must replace an earlier one. In the task
    // cases taskStudyInfos is offered before tasks, because an uppercase S sorts before a
    // lowercase s; with both filled, "t1" therefore wins.
    struct Case {
        const char* what;
        std::function<json(const json&)> field;
        json reply;
        json expected;
    } cases[] = {
        {"file id, null id", fileId, {{"file_id", "A"}, {"id", nullptr}}, "A"},
        {"id, null file id", fileId, {{"file_id", nullptr}, {"id", "B"}}, "B"},
        {"both file ids null", fileId, {{"file_id", nullptr}, {"id", nullptr}}, nullptr},
        {"delete, null deleteInfo", deleted, {{"delete", 1}, {"deleteInfo", nullptr}}, 1},
        {"deleteInfo, null delete", deleted, {{"delete", nullptr}, {"deleteInfo", 2}}, 2},
        {"description, null header_description",
         description,
         {{"description", "签名错误"}, {"header_description", nullptr}},
         "签名错误"},
        {"tasks, null taskStudyInfos",
         firstTask,
         {{"tasks", {{{"name", "t1"}}}}, {"taskStudyInfos", nullptr}},
         "t1"},
        {"taskStudyInfos, null tasks",
         firstTask,
         {{"tasks", nullptr}, {"taskStudyInfos", {{{"name", "s1"}}}}},
         "s1"},
        // With two values, the later key in the dictionary's sorted order wins.
        {"both row lists",
         firstTask,
         {{"taskStudyInfos", {{{"name", "s1"}}}}, {"tasks", {{{"name", "t1"}}}}},
         "t1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.field(c.reply), c.expected) << c.what;
    }
}

}  // namespace
