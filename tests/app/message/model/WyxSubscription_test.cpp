/*
 * Checks how WyxSubscription is filled, either from a reply dictionary through makeModel or from a
 * stored message through initWithMessageCustom. Both routes end in expectFields, which walks the
 * kFields table and compares each listed getter with a JSON object of expected values. A field
 * left out of that object is still checked, against its empty value, so a value landing in the
 * wrong field fails the test as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/message/model/KibMessageCustom.h"
#include "app/message/model/WyxSubscription.h"
#include "app/support/LogCapture.h"

using nlohmann::json;

namespace {

// One field as a page reads it, as JSON so that flags, counters and texts compare alike.
struct Field {
    const char* name;
    std::function<json(const WyxSubscription&)> read;
};

// This table decides what expectFields looks at: a getter that is not listed is not compared in
// any test here. The name must equal the key used in the expected JSON. Flags and the unread
// counter are wrapped in json explicitly so that they fit the common return type.
const Field kFields[] = {
    {"subscribeId", [](const WyxSubscription& s) { return s.subscribeId(); }},
    {"subscribeIcon", [](const WyxSubscription& s) { return s.subscribeIcon(); }},
    {"subscribeName", [](const WyxSubscription& s) { return s.subscribeName(); }},
    {"subscribeDescription", [](const WyxSubscription& s) { return s.subscribeDescription(); }},
    {"userCreated", [](const WyxSubscription& s) { return s.userCreated(); }},
    {"orgName", [](const WyxSubscription& s) { return s.orgName(); }},
    {"status", [](const WyxSubscription& s) { return json(s.status()); }},
    {"articleDate", [](const WyxSubscription& s) { return s.articleDate(); }},
    {"articlePostDate", [](const WyxSubscription& s) { return s.articlePostDate(); }},
    {"pureText", [](const WyxSubscription& s) { return s.pureText(); }},
    {"articleId", [](const WyxSubscription& s) { return s.articleId(); }},
    {"articleTitle", [](const WyxSubscription& s) { return s.articleTitle(); }},
    {"articleIcon", [](const WyxSubscription& s) { return s.articleIcon(); }},
    {"postDate", [](const WyxSubscription& s) { return s.postDate(); }},
    {"articleContent", [](const WyxSubscription& s) { return s.articleContent(); }},
    {"shareUrl", [](const WyxSubscription& s) { return s.shareUrl(); }},
    {"welcome", [](const WyxSubscription& s) { return json(s.welcome()); }},
    {"unreadNum", [](const WyxSubscription& s) { return json(s.unreadNum()); }},
    {"isCheck", [](const WyxSubscription& s) { return json(s.isCheck()); }},
    {"voteCount", [](const WyxSubscription& s) { return s.voteCount(); }},
    {"voted", [](const WyxSubscription& s) { return json(s.voted()); }},
    {"collectCount", [](const WyxSubscription& s) { return s.collectCount(); }},
    {"collected", [](const WyxSubscription& s) { return json(s.collected()); }},
    {"reviewCount", [](const WyxSubscription& s) { return s.reviewCount(); }},
    {"clickAmount", [](const WyxSubscription& s) { return s.clickAmount(); }},
    {"articlePureText", [](const WyxSubscription& s) { return s.articlePureText(); }},
    {"articleType", [](const WyxSubscription& s) { return json(s.articleType()); }},
};

// Every field of a record against the expected values; a field not named must be empty, false
// or 0.
void expectFields(const WyxSubscription& record, const json& expected, const std::string& what) {
    // The fields that cannot be null, with their resting values. Any other field rests at null, so
    // a new flag or plain counter needs an entry here as well as in kFields.
    const json empty = json::parse(R"({"status":false,"welcome":false,"unreadNum":0,
        "isCheck":false,"voted":false,"collected":false,"articleType":false})");
    for (const auto& field : kFields) {
        // An absent name and an explicit null both start as null here, then flags and unreadNum
        // take their resting value. With expected "{}", status is compared with false and
        // voteCount with null. A name in expected that kFields lacks is silently ignored.
        json want = expected.contains(field.name) ? expected[field.name] : json();
        if (want.is_null() && empty.contains(field.name)) want = empty[field.name];
        EXPECT_EQ(field.read(record), want) << what << ": " << field.name;
    }
}

// Input and expectation are both JSON text; what only labels a failure. A fields value of "{}"
// demands a record that is empty throughout.
struct DictionaryCase {
    const char* what;
    const char* dictionary;
    const char* fields;
};

TEST(WyxSubscriptionTest, DictionariesGiveTheirFields) {
    // The cases separate two kinds of field. Flags and unreadNum are converted: "YES" gives true,
    // "12 new" gives 12, 7.9 gives 7, and an array or "many" gives false or 0. The rest, voteCount
    // and the dates included, keep the JSON they were given, so a numeric subscribeId stays a
    // number. One key may also fill two fields, as postDate does.
    const DictionaryCase cases[] = {
        {"an account of the list",
         R"({"subscribeId":"s-1","subscribeIcon":"r-1","subscribeName":"党校之声",
             "subscribeDescription":"每周要闻","userCreated":"李明","orgName":"宣传部",
             "status":true,"articleDate":1481700000000,"articleTitle":"第十期周报",
             "unreadNum":3})",
         R"({"subscribeId":"s-1","subscribeIcon":"r-1","subscribeName":"党校之声",
             "subscribeDescription":"每周要闻","userCreated":"李明","orgName":"宣传部",
             "status":true,"articleDate":1481700000000,"articleTitle":"第十期周报",
             "unreadNum":3})"},
        {"an article with its counts",
         R"({"articleId":"a-7","articleTitle":"学习笔记","articleIcon":"http://img/7.png",
             "pureText":"摘要","articleContent":"<p>正文</p>","shareUrl":"http://s/7",
             "isCheck":1,"voteCount":12,"voted":"YES","collectCount":0,"collected":"0",
             "reviewCount":4,"clickAmount":310,"articlePureText":"http://page/7",
             "articleType":"true"})",
         R"({"articleId":"a-7","articleTitle":"学习笔记","articleIcon":"http://img/7.png",
             "pureText":"摘要","articleContent":"<p>正文</p>","shareUrl":"http://s/7",
             "isCheck":true,"voteCount":12,"voted":true,"collectCount":0,"collected":false,
             "reviewCount":4,"clickAmount":310,"articlePureText":"http://page/7",
             "articleType":true})"},
        {"postDate fills both dates", R"({"postDate":1481600000000})",
         R"({"postDate":1481600000000,"articlePostDate":1481600000000})"},
        {"the welcome row is never read from a reply", R"({"welcome":true,"subscribeId":"s-2"})",
         R"({"subscribeId":"s-2"})"},
        {"nulls leave fields empty",
         R"({"status":null,"unreadNum":null,"articleType":null,"voteCount":null,
             "subscribeName":null,"isCheck":null})",
         "{}"},
        {"flags and counters of the wrong type read as false or 0",
         R"({"status":[],"voted":{},"collected":"no","articleType":"maybe","unreadNum":"many",
             "isCheck":[1]})",
         "{}"},
        {"counters and flags given as text",
         R"({"unreadNum":"12 new","status":"1","collected":"true","isCheck":0.0})",
         R"({"unreadNum":12,"status":true,"collected":true})"},
        {"a fractional counter is cut", R"({"unreadNum":7.9})", R"({"unreadNum":7})"},
        {"texts of another type are kept as the reply gave them",
         R"({"subscribeId":1024,"articleTitle":["x"],"articleDate":"昨天"})",
         R"({"subscribeId":1024,"articleTitle":["x"],"articleDate":"昨天"})"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        expectFields(*makeModel<WyxSubscription>(json::parse(c.dictionary)), json::parse(c.fields),
                     c.what);
    }
}

TEST(WyxSubscriptionTest, ValuesThatAreNoDictionaryGiveAnEmptyRecord) {
    // The last value is an array around a valid record: it is not unwrapped, so even subscribeId
    // stays empty.
    for (const char* value : {"null", "[]", R"("s-1")", "42", "true", R"([{"subscribeId":"s"}])"}) {
        LogCapture log;
        expectFields(*makeModel<WyxSubscription>(json::parse(value)), json::object(), value);
    }
}

TEST(WyxSubscriptionTest, UnknownKeysAreSkipped) {
    LogCapture log;
    auto record =
        makeModel<WyxSubscription>(json::parse(R"({"subscribeId":"s-3","publisher":"某单位"})"));
    expectFields(*record, json::parse(R"({"subscribeId":"s-3"})"), "unknown key");
    // Exactly one line is expected, and it must name the skipped key; the known key beside it is
    // still read and logs nothing.
    ASSERT_EQ(log.texts().size(), 1u);
    EXPECT_NE(log.texts()[0].find("publisher"), std::string::npos) << log.texts()[0];
}

// Builds the wire form of a stored article message. Its time under e is the value the tests expect
// back as articleDate.
json storedArticle(const json& extension) {
    json message = {{"i", "m-8"},        {"e", 1481712345000LL}, {"g", "s-1"},
                    {"t", "第十期周报"}, {"c", "摘要"},          {"k", 0}};
    // A null extension leaves x out altogether, while an empty object is stored as an empty x, so
    // both situations can be tested.
    if (!extension.is_null()) message["x"] = extension;
    return message;
}

TEST(WyxSubscriptionTest, AStoredArticleGivesTheAccountAndArticleFields) {
    LogCapture log;
    // Several names change on the way: the extension's title becomes articleTitle,
    // subscribePureText becomes pureText, and the message's own time becomes articleDate.
    auto message = makeModel<KibMessageCustom>(storedArticle(json::parse(
        R"({"msgType":"8","subscribeId":"s-1","subscribeIcon":"r-1","subscribeName":"党校之声",
            "subscribeType":"1","articlePostDate":1481700000000,"subscribePureText":"本期摘要",
            "articleId":"a-9","title":"第十期周报","articleIcon":"r-cover"})")));
    auto record = WyxSubscription::initWithMessageCustom(*message);
    // The message text "摘要" must not end up in pureText, and postDate stays empty although
    // articlePostDate is set; the two are only filled together when a reply carries postDate.
    expectFields(*record, json::parse(R"({"subscribeId":"s-1","subscribeIcon":"r-1",
        "subscribeName":"党校之声","status":true,"articleDate":1481712345000,
        "articlePostDate":1481700000000,"pureText":"本期摘要","articleId":"a-9",
        "articleTitle":"第十期周报","articleIcon":"r-cover"})"),
                 "stored article");
}

TEST(WyxSubscriptionTest, AStoredArticleWithoutExtensionIsSubscribedWithItsTimeOnly) {
    LogCapture log;
    // Covers x missing, x empty and x of the wrong type. All three must give the same record, with
    // the title, text and group of the message not used as substitutes.
    for (const json& extension : {json(), json::object(), json("not a record")}) {
        auto message = makeModel<KibMessageCustom>(storedArticle(extension));
        expectFields(*WyxSubscription::initWithMessageCustom(*message),
                     json::parse(R"({"status":true,"articleDate":1481712345000})"),
                     extension.dump());
    }
    // Even a message without any data counts as subscribed, so status does not depend on the
    // input; only the time is now missing as well.
    expectFields(*WyxSubscription::initWithMessageCustom(KibMessageCustom()),
                 json::parse(R"({"status":true})"), "empty message");
}

}  // namespace
