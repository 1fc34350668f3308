/*
 * Pins down how a user record is read, sent and archived, using makeModel, dictionary(),
 * archivedText() and unarchiveModel. Reading keeps JSON values as they are and logs unknown keys.
 * Sending and archiving each use their own subset of fields, so a value can survive one path and
 * be lost on the other. Archives are accepted only with the expected version, class and field
 * layout. The role check is a static function tested apart from any record.
 */
#include "app/gateway/model/KibUser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "app/support/LogCapture.h"

using nlohmann::json;
using testing::ElementsAre;

namespace {

// These fifteen keys are sent even when their values are null. The delete key is left out on
// purpose, since it is sent only when it has a value.
const char* const kSentKeys[] = {"userId",   "name",     "companyName", "roleId",
                                 "roleName", "idNumber", "familyName",  "organizationName",
                                 "iconUrl",  "gender",   "postName",    "phone",
                                 "mobile",   "email",    "intro"};

// Gives a value to every field the tests look at, including ones that are neither sent nor
// archived, so a leak into either output shows up.
json fullUser() {
    return json::parse(R"({"userId":"u1","name":"张三","loginName":"zhangsan","companyName":"C",
        "roleId":3,"roleName":"管理员","idNumber":"110","familyName":"汉族","organizationName":"O",
        "iconUrl":"http://i/1.png","gender":1,"postName":"P","phone":"010","mobile":"139",
        "email":"a@b.c","intro":"hi","delete":0,"idType":"1","isOutter":"false","status":2,
        "accountType":1,"checkStatus":"0","trainUserId":"t1","province":"湖南","city":"长沙",
        "area":"岳麓","sortFirstLetter":"Z","sortSecondLetter":"S","user_group_ids":[1,2],
        "whiteGroup":"w"})");
}

TEST(KibUserTest, OnlyUserIdAndDeleteGiveFifteenKeysPlusDelete) {
    LogCapture log;
    auto user = makeModel<KibUser>(json::parse(R"({"userId":"u1","delete":1})"));
    EXPECT_EQ(user->userId(), "u1");
    EXPECT_EQ(user->deleteInfo(), 1);
    auto dictionary = user->dictionary();
    // Fifteen fixed keys plus delete make 16, although the reply held only two keys.
    EXPECT_EQ(dictionary.size(), 16u);
    EXPECT_EQ(dictionary["userId"], "u1");
    EXPECT_EQ(dictionary["delete"], 1);
    for (const char* key : kSentKeys) {
        ASSERT_TRUE(dictionary.contains(key)) << key;
        // userId is the one listed key the reply supplied, so it is exempt from the null check.
        if (std::string(key) != "userId") EXPECT_TRUE(dictionary[key].is_null()) << key;
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(KibUserTest, DictionarySendsDeleteOnlyWhenPresentAndNeverTheOtherFields) {
    auto user = makeModel<KibUser>(fullUser());
    auto dictionary = user->dictionary();
    EXPECT_EQ(dictionary.size(), 16u);
    // A delete value of 0 counts as present; a truth test in place of a null test would drop it.
    EXPECT_EQ(dictionary["delete"], 0);
    for (const char* key : {"loginName", "idType", "isOutter", "status", "user_group_ids",
                            "deleteInfo", "whiteGroup"}) {
        EXPECT_FALSE(dictionary.contains(key)) << key;
    }
    // Setting the field to null takes the key away, and the count falls from 16 to 15.
    user->setDeleteInfo(nullptr);
    EXPECT_FALSE(user->dictionary().contains("delete"));
    EXPECT_EQ(user->dictionary().size(), 15u);
}

TEST(KibUserTest, EveryFieldTakesItsValueAsTheReaderProducedIt) {
    auto user = makeModel<KibUser>(fullUser());
    EXPECT_TRUE(user->roleId().is_number_integer());
    EXPECT_EQ(user->roleId(), 3);
    EXPECT_EQ(user->isOutter(), "false");
    EXPECT_EQ(user->user_group_ids(), json::parse("[1,2]"));
    EXPECT_EQ(user->loginName(), "zhangsan");
    EXPECT_EQ(user->sortSecondLetter(), "S");
    // The keys delete and deleteInfo both fill the deleteInfo field when a reply is read.
    auto alsoDeleteInfo = makeModel<KibUser>(json::parse(R"({"deleteInfo":5})"));
    EXPECT_EQ(alsoDeleteInfo->deleteInfo(), 5);
}

// Fields hold raw JSON, so a wrong type is neither converted nor logged. The userId number is
// above the signed 64-bit maximum of 9223372036854775807, which is why it is checked as unsigned.
TEST(KibUserTest, WrongTypesAreKeptAndNullReadsAsAbsent) {
    LogCapture log;
    auto user = makeModel<KibUser>(json::parse(
        R"({"userId":12345678901234567890,"name":{"first":"x"},"gender":"male","roleId":null,
            "mobile":1e308,"email":[null],"intro":true})"));
    EXPECT_TRUE(user->userId().is_number_unsigned());
    EXPECT_TRUE(user->name().is_object());
    EXPECT_EQ(user->gender(), "male");
    EXPECT_TRUE(user->roleId().is_null());
    EXPECT_DOUBLE_EQ(user->mobile().get<double>(), 1e308);
    EXPECT_EQ(user->email(), json::parse("[null]"));
    EXPECT_EQ(user->dictionary()["intro"], true);
    EXPECT_TRUE(log.lines().empty());
}

// Lines follow the sorted order of the JSON object, so age comes before description. The known
// userId adds none.
TEST(KibUserTest, UnknownKeysAreLoggedAtErrorLevelWithTheClassName) {
    LogCapture log;
    makeModel<KibUser>(json::parse(R"({"age":3,"description":"x","userId":"u"})"));
    EXPECT_THAT(log.lines(),
                ElementsAre(LogCapture::error("key(KibUser.age) is not found"),
                            LogCapture::error("key(KibUser.description) is not found")));
}

TEST(KibUserTest, ValuesThatAreNoDictionaryGiveAnEmptyUserAndOneConsoleLine) {
    for (const char* text : {"[]", R"("u1")", "7", "null", "false"}) {
        // A fresh capture for each input keeps the count at exactly one line per value.
        LogCapture log;
        auto user = makeModel<KibUser>(json::parse(text));
        EXPECT_TRUE(user->userId().is_null()) << text;
        EXPECT_THAT(log.lines(),
                    ElementsAre(LogCapture::console("object init failed, not dictionary")))
            << text;
    }
}

// The admin ids are not a range: 4 and 5 lie between 3 and 6 but are refused. The value (1LL <<
// 32) + 1 would turn into 1 if it were cut to 32 bits, so it guards against narrowing the
// parameter.
TEST(KibUserTest, IsAdminForRoleIdsOneTwoThreeAndSixOnly) {
    struct Case {
        long long roleId;
        bool admin;
    } cases[] = {{1, true},          {2, true},
                 {3, true},          {6, true},
                 {0, false},         {4, false},
                 {5, false},         {7, false},
                 {-1, false},        {-3, false},
                 {100, false},       {LLONG_MAX, false},
                 {LLONG_MIN, false}, {(1LL << 32) + 1, false}};
    for (const auto& c : cases) EXPECT_EQ(KibUser::isAdmin(c.roleId), c.admin) << c.roleId;
}

// The archived set differs from the sent set: companyName is missing, and the delete value is
// stored as deleteInfo. That again makes fifteen names, so a count alone would not notice a
// mix-up.
TEST(KibUserTest, ArchiveKeepsTheFifteenFieldsUnderTheirNames) {
    auto user = makeModel<KibUser>(fullUser());
    auto text = user->archivedText();
    auto archive = json::parse(text);
    EXPECT_EQ(archive["v"], 1);
    EXPECT_EQ(archive["class"], "KibUser");
    std::vector<std::string> keys;
    for (const auto& [key, value] : archive["fields"].items()) keys.push_back(key);
    // Matched without regard to order, because the parsed object yields its keys sorted, not in
    // the order of the table.
    EXPECT_THAT(keys, testing::UnorderedElementsAre("userId", "name", "roleId", "roleName",
                                                    "idNumber", "familyName", "organizationName",
                                                    "iconUrl", "gender", "postName", "phone",
                                                    "mobile", "email", "intro", "deleteInfo"));

    auto restored = unarchiveModel<KibUser>(text);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->userId(), "u1");
    EXPECT_EQ(restored->deleteInfo(), 0);
    EXPECT_EQ(restored->gender(), 1);
    EXPECT_EQ(restored->familyName(), "汉族");
    // These three had values in the full record, so null here shows that the archive never carried
    // them.
    EXPECT_TRUE(restored->loginName().is_null());
    EXPECT_TRUE(restored->companyName().is_null());
    EXPECT_TRUE(restored->whiteGroup().is_null());
}

// A field that was null when archived must restore as null, not as an empty string or zero.
TEST(KibUserTest, AbsentFieldsStayAbsentThroughTheArchive) {
    auto user = makeModel<KibUser>(json::parse(R"({"name":"n"})"));
    auto restored = unarchiveModel<KibUser>(user->archivedText());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->name(), "n");
    EXPECT_TRUE(restored->userId().is_null());
    EXPECT_TRUE(restored->deleteInfo().is_null());
}

// Each text breaks one condition: readable JSON, an object at the top, v equal to the number 1,
// class equal to "KibUser", and fields being an object. The last ones are a missing closing brace,
// bytes that are not valid UTF-8, and 5000 unclosed brackets, which must fail without exhausting
// the stack.
TEST(KibUserTest, MalformedArchivesReadAsNothing) {
    std::string deep = R"({"v":1,"class":"KibUser","fields":{"name":)" + std::string(5000, '[');
    const std::string cases[] = {
        "",
        "not json",
        "[]",
        "null",
        R"({"v":1,"class":"KibUser"})",
        R"({"v":1,"class":"KibUser","fields":[]})",
        R"({"v":2,"class":"KibUser","fields":{}})",
        R"({"v":"1","class":"KibUser","fields":{}})",
        R"({"class":"KibUser","fields":{}})",
        R"({"v":1,"class":"KibPage","fields":{}})",
        R"({"v":1,"class":7,"fields":{}})",
        R"({"v":1,"class":"","fields":{}})",
        R"({"v":1,"class":"KibUser","fields":{"name":"x"})",
        "{\"v\":1,\"class\":\"KibUser\",\"fields\":{\"name\":\"\xff\xfe\"}}",
        deep,
    };
    for (const auto& text : cases) EXPECT_FALSE(unarchiveModel<KibUser>(text)) << text;
}

// The stored class name has to match the requested type exactly. The same text that restores as
// KibUser gives nothing when KibJsonObject is asked for.
TEST(KibUserTest, ArchiveOfAnotherModelIsRefused) {
    auto user = makeModel<KibUser>(json::parse(R"({"userId":"u"})"));
    EXPECT_TRUE(unarchiveModel<KibUser>(user->archivedText()));
    EXPECT_FALSE(unarchiveModel<KibJsonObject>(user->archivedText()));
}

// Copying does not duplicate the user: both copy calls return an object whose class name is
// KibJsonObject, so callers cannot use them to clone a record.
TEST(KibUserTest, CopiesAreEmptyBaseObjects) {
    auto user = makeModel<KibUser>(json::parse(R"({"userId":"u"})"));
    EXPECT_EQ(user->copyWithZone()->className(), "KibJsonObject");
    EXPECT_EQ(user->mutableCopyWithZone()->className(), "KibJsonObject");
    EXPECT_TRUE(KibJsonObject::allowsKeyedCoding());
}

}  // namespace
