// The enrolment pages' rules as tables: what a scanned text asks for, the price line and the
// detail page's button, when a profile is complete, the stack after an enrolment, the user id
// on the web enrolment address and the nations list the app carries.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "app/enrolment/KibSignUpViewController.h"
#include "app/enrolment/SignupDetailViewController.h"
#include "app/enrolment/SignupScanViewController.h"
#include "app/enrolment/WyxOnlineEnrolInfoController.h"
#include "app/enrolment/WyxRevSignUpConfirmController.h"
#include "app/enrolment/WyxRevSignUpSuccessController.h"
#include "app/enrolment/cells/SignupInfoTableViewCell.h"
#include "app/enrolment/cells/SignupPriceTableViewCell.h"
#include "app/enrolment/model/SignupDetailModel.h"
#include "app/gateway/model/KeyValueModel.h"
#include "app/gateway/model/KibUser.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/JsonModelMapper.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Utf16.h"

namespace {

using json = nlohmann::json;
using Lookup = SignupScanViewController::Lookup;

// Maps a reply as the app does, so the tables can be written as JSON. The pointer is the mapper's
// value; callers that pass a well-formed object use it directly.
std::shared_ptr<SignupDetailModel> detail(const json& reply) {
    return platform::JsonModelMapper::map<SignupDetailModel>(reply).value;
}

TEST(EnrolmentRulesTest, AScannedTextAsksForAClassByTheIdAfterItsLastEquals) {
    // The word in the text picks the look-up, and where both words occur the online one wins, as
    // in the third row. The id is all that follows the last equals sign: "x=y=c9" gives c9, a text
    // without one is taken whole, and one ending in it gives an empty id.
    const struct {
        const char* text;
        Lookup lookup;
        const char* classId;
    } rows[] = {
        {"http://kib.example/getTrainingBasicToSignup?trainId=c2001", Lookup::Class, "c2001"},
        {"http://kib.example/trainingonline?id=o2004", Lookup::OnlineClass, "o2004"},
        {"getTrainingBasicToSignup?a=1&trainingonline=o7", Lookup::OnlineClass, "o7"},
        {"getTrainingBasicToSignup?x=y=c9", Lookup::Class, "c9"},
        {"getTrainingBasicToSignup", Lookup::Class, "getTrainingBasicToSignup"},
        {"trainingonline?id=", Lookup::OnlineClass, ""},
        {"kib-class?trainId=c1001", Lookup::None, ""},
        {"", Lookup::None, ""},
    };
    for (const auto& row : rows) {
        const auto code = SignupScanViewController::scannedCode(row.text);
        EXPECT_EQ(code.lookup, row.lookup) << row.text;
        // Without either word there is no id at all, although "kib-class?trainId=c1001" does have
        // an equals sign.
        EXPECT_EQ(code.classId, row.lookup == Lookup::None ? "" : row.classId) << row.text;
    }
}

TEST(EnrolmentRulesTest, ThePriceLineSetsTheFeeInBoldAndTheBoardPartInGrey) {
    // Amounts may come as text or as numbers. A missing fee reads 0.0; a board fee that is missing
    // or empty reads "另计", while a zero one is still an amount and reads "￥0.0".
    const struct {
        json reply;
        const char* line;
        const char* bold;
        const char* people;
    } rows[] = {
        {{{"trainTotalFee", "800"}}, "培训费:￥800 (食宿费:另计)", "800", "待定"},
        {{{"trainTotalFee", 800}, {"trainMeals", 0}},
         "培训费:￥800 (包含食宿费:￥0.0)",
         "800",
         "待定"},
        {{{"trainTotalFee", "800"}, {"trainMeals", "300"}, {"trainPepoleNumber", 60}},
         "培训费:￥800 (包含食宿费:￥300)",
         "800",
         "60人"},
        {{{"trainMeals", ""}}, "培训费:￥0.0 (食宿费:另计)", "0.0", "待定"},
        {{{"trainTotalFee", "1200.5"}, {"trainMeals", "0.0"}},
         "培训费:￥1200.5 (包含食宿费:￥0.0)",
         "1200.5",
         "待定"},
    };
    for (const auto& row : rows) {
        const auto model = detail(row.reply);
        ASSERT_TRUE(model);
        const auto line = SignupPriceTableViewCell::priceLine(*model);
        EXPECT_EQ(line.text, row.line) << row.reply;
        // The ranges count UTF-16 units, not bytes. In "培训费:￥800 (食宿费:另计)" the bold part starts at
        // 5 and is 3 long, and the grey part runs from 8 to the end at 17.
        EXPECT_EQ(platform::Utf16::substring(line.text, line.bold.location, line.bold.length),
                  row.bold);
        // The grey part runs from the space after the fee to the closing bracket.
        const auto grey =
            platform::Utf16::substring(line.text, line.grey.location, line.grey.length);
        EXPECT_EQ(grey.front(), ' ') << grey;
        EXPECT_EQ(line.grey.end(), platform::Utf16::length(line.text));
        EXPECT_EQ(SignupPriceTableViewCell::peopleText(*model), row.people);
    }
}

TEST(EnrolmentRulesTest, TheBarHoldsTheButtonTheStandingAndRoleAllow) {
    using Button = SignupDetailViewController::BarButton;
    // Status 0 leads to the submit button and 1 to the cancel button, as text or as number. Status
    // 2 depends on the role: submit when it is empty or missing, cancel for 04. The roles 01, 3
    // and 06 get no button, and neither does a page opened without permission to show one.
    const struct {
        json reply;
        bool show;
        Button button;
    } rows[] = {
        {{{"trainStatus", "0"}, {"userRoleCode", "04"}}, true, Button::Submit},
        {{{"trainStatus", 0}}, true, Button::Submit},
        {{{"trainStatus", "2"}, {"userRoleCode", ""}}, true, Button::Submit},
        {{{"trainStatus", "2"}}, true, Button::Submit},
        {{{"trainStatus", "2"}, {"userRoleCode", "04"}}, true, Button::Cancel},
        {{{"trainStatus", "1"}}, true, Button::Cancel},
        {{{"trainStatus", "1"}}, false, Button::None},
        {{{"trainStatus", "0"}, {"userRoleCode", "01"}}, true, Button::None},
        {{{"trainStatus", "0"}, {"userRoleCode", "3"}}, true, Button::None},
        {{{"trainStatus", "1"}, {"userRoleCode", "06"}}, true, Button::None},
        {{{"trainStatus", "1"}, {"userRoleCode", "05"}}, true, Button::Cancel},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(SignupDetailViewController::barButton(*detail(row.reply), row.show), row.button)
            << row.reply << " show " << row.show;
    }
    // An empty reply still fills all five rows with "暂无", so the page never shows a bare line.
    const auto empty = SignupDetailViewController::contentRows(*detail(json::object()));
    ASSERT_EQ(empty.size(), 5u);
    for (const auto& row : empty) EXPECT_EQ(row.value, "暂无") << row.key;
    EXPECT_EQ(
        SignupInfoTableViewCell::statusImageName(*detail({{"trainStatus", 1}, {"userChecked", 0}})),
        "enroll_icon_coursing");
    // A status without a picture of its own gives an empty name, not a default picture.
    EXPECT_EQ(SignupInfoTableViewCell::statusImageName(*detail({{"trainStatus", 7}})), "");
}

TEST(EnrolmentRulesTest, AProfileIsCompleteWithTheGenderAndTheFourTexts) {
    // The base for the rows below, each of which changes one field, so a differing verdict can be
    // traced to that field. Gender 0 is a valid value here and must not be taken for a missing
    // one.
    const json full = {{"name", "陈晓"},
                       {"gender", 0},
                       {"familyName", "汉族"},
                       {"postName", "科长"},
                       {"organizationName", "市供电公司"},
                       {"companyName", "省电力公司"}};
    // Both helpers work on a copy, so the rows do not affect each other.
    const auto without = [&](const char* key) {
        auto user = full;
        user.erase(key);
        return user;
    };
    const auto with = [&](const char* key, json value) {
        auto user = full;
        user[key] = std::move(value);
        return user;
    };
    // The two checks differ over the gender alone: the confirmation wants 0 or 1, the online one
    // any number. Neither needs the name or the mobile number, and a company name that is a number
    // does not count as text.
    const struct {
        json profile;
        bool confirm;  // the face-to-face confirmation
        bool online;   // the online enrolment
    } rows[] = {
        {full, true, true},
        {without("name"), true, true},
        {with("mobile", ""), true, true},
        {with("gender", 1), true, true},
        {with("gender", -1), false, true},
        {with("gender", 2), false, true},
        {without("gender"), false, false},
        {with("postName", ""), false, false},
        {without("familyName"), false, false},
        {without("organizationName"), false, false},
        {with("companyName", 7), false, false},
    };
    for (const auto& row : rows) {
        const auto user = makeModel<KibUser>(row.profile);
        EXPECT_EQ(WyxRevSignUpConfirmController::isComplete(*user), row.confirm) << row.profile;
        EXPECT_EQ(WyxOnlineEnrolInfoController::judgeUserInfo(user.get()), row.online)
            << row.profile;
    }
    // No profile at all counts as incomplete, so the check may be called before one has loaded.
    EXPECT_FALSE(WyxOnlineEnrolInfoController::judgeUserInfo(nullptr));
    // Only the numbers 1 and 0 have a word. Any other value, even the text "男" itself, asks to be
    // filled in.
    for (const auto& [gender, text] : std::vector<std::pair<json, const char*>>{{1, "男"},
                                                                                {0, "女"},
                                                                                {-1, "请填写"},
                                                                                {3, "请填写"},
                                                                                {nullptr, "请填写"},
                                                                                {"男", "请填写"}}) {
        EXPECT_EQ(WyxRevSignUpConfirmController::genderText(gender), text) << gender;
    }
}

TEST(EnrolmentRulesTest, OnlyASuccessReplyCountsAsAChange) {
    EXPECT_TRUE(WyxOnlineEnrolInfoController::isSuccessReply(json{{"result", "SUCCESS"}}));
    // The match is exact to the letter case and needs an object with "result" in it. A bare
    // string, a null and a list must give false and not throw.
    for (const auto& reply : {json{{"result", "FAIL"}}, json{{"result", "success"}}, json::object(),
                              json("SUCCESS"), json(nullptr), json::array()}) {
        EXPECT_FALSE(WyxOnlineEnrolInfoController::isSuccessReply(reply)) << reply;
    }
    // An empty optional stands for having no reply to judge.
    EXPECT_FALSE(WyxOnlineEnrolInfoController::isSuccessReply(std::nullopt));
}

TEST(EnrolmentRulesTest, TheStackKeepsTheOriginAndThePageJustPushed) {
    std::vector<std::shared_ptr<platform::ViewController>> pages;
    for (int i = 0; i < 6; ++i) pages.push_back(platform::make<platform::ViewController>());
    // The names are references to the elements of pages, so the tables below hold the very same
    // page objects.
    const auto& [home, origin, scan, detailPage, confirm, top] =
        std::tie(pages[0], pages[1], pages[2], pages[3], pages[4], pages[5]);
    using Stack = std::vector<std::shared_ptr<platform::ViewController>>;
    // What lies between the origin and the top is cut: home, origin, scan, details, confirm and
    // top become home, origin and top. The stack stays whole when the origin is null, is not in it
    // or is itself the top page, which would otherwise appear twice.
    const struct {
        Stack stack;
        const platform::ViewController* origin;
        Stack trimmed;
    } rows[] = {
        {pages, origin.get(), {home, origin, top}},
        {pages, home.get(), {home, top}},
        {{home, origin, top}, origin.get(), {home, origin, top}},
        {pages, top.get(), pages},
        {{home, scan, top}, origin.get(), {home, scan, top}},
        {pages, nullptr, pages},
    };
    (void)detailPage;
    (void)confirm;
    for (const auto& row : rows) {
        // Shared pointers compare by identity, so the same pages have to remain, not equal ones.
        EXPECT_EQ(WyxRevSignUpSuccessController::trimmedStack(row.stack, row.origin), row.trimmed);
    }
}

TEST(EnrolmentRulesTest, TheUserIdJoinsTheQueryAsTheAddressNeeds) {
    // The separator depends on the address: a question mark if it has no query, nothing if it ends
    // in one or in an ampersand, otherwise an ampersand. The id goes in before any fragment, and a
    // question mark inside the fragment does not count as a query. Reserved characters in the id
    // are escaped, so "a&b=c d" becomes a%26b%3Dc%20d.
    const struct {
        const char* address;
        const char* userId;
        const char* loaded;
    } rows[] = {
        {"http://h/enrol?classId=7", "10001", "http://h/enrol?classId=7&userId=10001"},
        {"http://h/enrol", "10001", "http://h/enrol?userId=10001"},
        {"http://h/enrol?", "10001", "http://h/enrol?userId=10001"},
        {"http://h/enrol?a=1&", "10001", "http://h/enrol?a=1&userId=10001"},
        {"http://h/enrol#part", "10001", "http://h/enrol?userId=10001#part"},
        {"http://h/enrol?a=1#p?q", "10001", "http://h/enrol?a=1&userId=10001#p?q"},
        {"http://h/e", "a&b=c d", "http://h/e?userId=a%26b%3Dc%20d"},
        {"http://h/e", "", "http://h/e?userId="},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(KibSignUpViewController::addressWithUserId(row.address, row.userId), row.loaded);
    }
}

TEST(EnrolmentRulesTest, OnlyTheOrganisationsWebAddressesAreLoaded) {
    // The settings are shared by the whole process, so they are reset before the test and again
    // after it, to keep this host list out of other tests.
    platform::SharedInstances::resetAll();
    platform::Settings::shared().set("web.cookieHosts", R"(["kelvo.example"])");
    // The listed host and its subdomains load, over http or https. A host that merely begins with
    // the listed name does not, nor does another scheme, a sentence with an address inside it or
    // an empty text.
    for (const auto& [address, loads] : std::vector<std::pair<const char*, bool>>{
             {"http://kelvo.example/enrol?classId=7", true},
             {"https://m.kelvo.example/enrol", true},
             {"http://demo.kib/enrol?classId=7", false},
             {"http://kelvo.example.evil.cn/enrol", false},
             {"ftp://kelvo.example/enrol", false},
             {"javascript://kelvo.example/%0aalert(1)", false},
             {"请访问 http://kelvo.example/enrol 报名", false},
             {"", false}}) {
        EXPECT_EQ(KibSignUpViewController::isLoadableAddress(address), loads) << address;
    }
    platform::SharedInstances::resetAll();
}

TEST(EnrolmentRulesTest, TheNationsListIsReadFromTheBundle) {
    platform::SharedInstances::resetAll();
    // Points the bundle at the program's own resources, so the test reads the list the app
    // carries.
    platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
    const auto nations = WyxRevSignUpConfirmController::nations();
    // Asserted first, since the entries 0 and 55 are read next.
    ASSERT_EQ(nations.size(), 56u);
    EXPECT_EQ(nations[0], (json{{"name", "汉族"}, {"code", "01"}}));
    EXPECT_EQ(nations[55], (json{{"name", "基诺族"}, {"code", "56"}}));
    std::set<std::string> codes;
    for (const auto& nation : nations) {
        // Both types are checked before the code is taken, because get<std::string>() throws on a
        // value that is not a string.
        ASSERT_TRUE(nation["name"].is_string() && nation["code"].is_string()) << nation;
        codes.insert(nation["code"].get<std::string>());
    }
    // A set drops duplicates, so 56 entries here mean that no two nations share a code.
    EXPECT_EQ(codes.size(), 56u);
    platform::SharedInstances::resetAll();
}

}  // namespace
