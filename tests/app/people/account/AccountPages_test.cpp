// The account pages on the demo: the mobile-number change's two chains and its count-down that
// outlives the page, the real-name status by account type, and the pages a person opens by name
// showing the signed-in user. No secret and no phone number reaches a log line, and no secret
// the user-defaults store.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/gateway/model/KibUser.h"
#include "app/people/ProfileFixture.h"
#include "app/people/account/WyxAccountSettingController.h"
#include "app/people/account/WyxModifyPhoneNumController.h"
#include "app/people/account/WyxVerifiedController.h"
#include "app/people/card/KibCardViewController.h"
#include "app/people/older/KibMineViewController.h"
#include "app/session/extensions/UINavigationController_Extension.h"
#include "app/session/utility/Utility.h"
#include "demo/operator/OperatorSite.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

namespace people::test {
namespace {

using nlohmann::json;
using Phone = WyxModifyPhoneNumController;
// Differs from the number in the demo user's record, so finding it later proves that the change
// took effect.
constexpr const char* kNewMobile = "13900002002";
// The three gateway services of the second chain, in the order they must be called: validate the
// code, clear the old certificate, bind the new number.
constexpr const char* kValidate = "kib.user.validationmobile";
constexpr const char* kClean = "user.cleancertificateexceptuid";
constexpr const char* kBind = "user.certificatebind";

// Reads the raw bytes, so a search sees exactly what was written. A file that cannot be opened
// gives an empty text.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two recorders are read here: the operator site holds the requests that lead to a code, and the
// gateway's holds the calls that bind the number. Keeping them apart lets a case show which chain
// ran and how far.
class AccountPagesTest : public ProfileFixture {
  protected:
    // The cast is unchecked, so it relies on the site registered under this name being an
    // OperatorSite.
    demo::OperatorSite& operatorSite() {
        return *static_cast<demo::OperatorSite*>(demo().site("operator"));
    }
    // Returns null when another page is on top. The page belongs to the navigation stack, so the
    // pointer lasts only as long as the page stays there or is held elsewhere.
    Phone* phonePage() {
        open(Phone::kClassName);
        return topAs<Phone>();
    }
    // Types the number and asks for a code; the code the operator sent.
    std::string askForCode(Phone& page) {
        // A non-fatal expectation is used because the helper returns a value. If the operator sent
        // nothing the result is empty, and the caller decides whether that matters.
        page.phoneNumTF()->setText(kNewMobile);
        EXPECT_TRUE(check(driver.tapView(page.verifyCodeBtn())));
        const auto codes = operatorSite().sentCodes();
        return codes.empty() ? "" : codes.back().code;
    }
    // Every recorded call in order, so comparing the whole list also shows that nothing else was
    // asked.
    std::vector<std::string> gatewayServices() {
        std::vector<std::string> services;
        for (const auto& call : gateway().recorder().calls()) services.push_back(call.service);
        return services;
    }
};

TEST_F(AccountPagesTest, TheSixCallsRunInOrderWithTheTypedNumberAndTheNumberIsBound) {
    auto* page = phonePage();
    ASSERT_TRUE(page) << screen();
    // Held past its pop, to read what it kept.
    const auto kept = platform::sharedFrom(page);
    EXPECT_EQ(page->navigationItem().title(), "修改手机");
    // There is nothing to confirm until a code has been requested.
    EXPECT_FALSE(page->certainBtn()->isEnabled());
    std::string mobileTold;
    // Records the number only when the page reports it as bound, so a report of failure would
    // leave the text empty and fail the comparison below.
    page->setCompletionBlc([&](bool bound, const std::string& mobile) {
        if (bound) mobileTold = mobile;
    });
    const std::string code = askForCode(*page);
    ASSERT_FALSE(code.empty());
    std::vector<std::string> paths;
    for (const auto& request : operatorSite().received()) paths.push_back(request.path);
    // The first chain: an access token, then a token for the random code, then the sending itself.
    // No gateway call belongs to it.
    EXPECT_EQ(paths, (std::vector<std::string>{"/emp/oauth2/v3/access_token",
                                               "/v2/dm/randcode/token", "/v2/dm/randcode/send"}));
    EXPECT_EQ(operatorSite().received().back().fields.at("phone"), kNewMobile);
    EXPECT_TRUE(page->certainBtn()->isEnabled());
    // The number is locked once a code is on its way, so the number bound later is the one the
    // code was sent to.
    EXPECT_FALSE(page->phoneNumTF()->isEnabled());
    // The focus matters to the steps below: the code is typed into whichever field is first
    // responder.
    EXPECT_TRUE(page->verifyCodeTF()->isFirstResponder());
    EXPECT_TRUE(page->timerLabel()->counting());
    // A second of the fixture's settling has passed since the tap.
    EXPECT_EQ(page->timerLabel()->text(), "重新发送(01:59)");
    // Asking for a code must not touch the account; the gateway is called only after the confirm
    // button is tapped.
    EXPECT_TRUE(gatewayServices().empty());

    ASSERT_TRUE(check(driver.type(code)));
    ASSERT_TRUE(check(driver.tapView(page->certainBtn())));
    // The mine tab shown again asks for the profile after them.
    const auto services = gatewayServices();
    // At least three, because a profile request may follow. The check is fatal, since the range
    // taken next would run past the end of a shorter list.
    ASSERT_GE(services.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(services.begin(), services.begin() + 3),
              (std::vector<std::string>{kValidate, kClean, kBind}));
    // The operator hands out this identifier together with the code, and the validation has to
    // send back both as a pair.
    const auto identifier = operatorSite().sentCodes().back().identifier;
    EXPECT_EQ(bodies(kValidate), (std::vector<json>{json{identifier, code}}));
    EXPECT_EQ(bodies(kClean), (std::vector<json>{json{"velmar", kUser, kNewMobile, "3"}}));
    // The bind call carries the password that the fixture put in the keychain; the person never
    // types it on this page.
    EXPECT_EQ(bodies(kBind),
              (std::vector<json>{json{"velmar", "velmar", kUser, "3", kNewMobile, kPassword}}));
    EXPECT_EQ(mobileTold, kNewMobile);
    // Readable only because the page is still held by the pointer taken at the start; the next
    // line shows that it has left the top of the stack.
    EXPECT_EQ(page->user()->mobile(), kNewMobile);
    EXPECT_NE(top(), page);
    // The demo's record has the new number: the own card shows it.
    open(KibCardViewController::kClassName, {{"userId", kUser}, {"editable", true}});
    EXPECT_EQ(topAs<KibCardViewController>()->mobileLabel()->text(), kNewMobile);
    // The account page has it too, the bound number kept in the profile.
    EXPECT_EQ(UserDefault::sharedUser()->mobile(), kNewMobile);
    open(WyxAccountSettingController::kClassName);
    // The screen text puts each label in quotes on its own line, so this matches the value
    // standing directly under its title and not the number elsewhere.
    EXPECT_TRUE(shows(std::string("\"手机\"\n\"") + kNewMobile + "\"")) << screen();

    // Neither the phone number nor any secret of the change reached a log line, and no secret
    // the user-defaults store.
    const auto tokens = operatorSite().received();
    // Gathers everything that must stay private: the number, the code, its identifier and the
    // password, then whatever tokens and signatures the operator's requests carried.
    std::vector<std::string> secrets = {kNewMobile, code, identifier, kPassword};
    for (const auto& request : tokens) {
        for (const char* field : {"access_token", "token", "sign", "app_secret"}) {
            // Not every request has all of these fields, so each is looked up before it is used.
            if (auto it = request.fields.find(field); it != request.fields.end())
                secrets.push_back(it->second);
        }
    }
    // Pending settings are written out first; otherwise the file might lack a value that is about
    // to reach it.
    platform::UserDefaults::standard().flush();
    const std::string defaults = fileText(platform::Sandbox::current()->userDefaultsFile());
    for (const auto& secret : secrets) {
        // An empty text is found in every string, so an empty field would be reported as a leak.
        if (secret.empty()) continue;
        EXPECT_FALSE(logHolds(secret)) << secret;
        // The number is exempt from the second check only: the profile keeps it in the defaults on
        // purpose, while a log line may not hold it.
        if (secret != kNewMobile) EXPECT_EQ(defaults.find(secret), std::string::npos) << secret;
    }
}

TEST_F(AccountPagesTest, AWrongCodeEndsSilentlyAndNothingIsBound) {
    auto* page = phonePage();
    const std::string code = askForCode(*page);
    // Picks a code that surely differs from the one sent: if 000000 was sent, 111111 is typed, and
    // in every other case 000000.
    page->verifyCodeTF()->setText(code == "000000" ? "111111" : "000000");
    ASSERT_TRUE(check(driver.tapView(page->certainBtn())));
    // The chain stops at its first call. Had it gone on, the old certificate would have been
    // cleared without a new number to replace it.
    EXPECT_EQ(gatewayServices(), (std::vector<std::string>{kValidate}));
    EXPECT_EQ(top(), page);
    // The overlay and its last record may both be absent, so each is tested before the kind is
    // read. No overlay at all also counts as silent.
    EXPECT_FALSE(platform::StatusOverlay::current() && platform::StatusOverlay::current()->last() &&
                 platform::StatusOverlay::current()->last()->kind ==
                     platform::StatusOverlayKind::Error);
}

TEST_F(AccountPagesTest, TheNumberIsCheckedBeforeAnythingIsAsked) {
    auto* page = phonePage();
    // No number, ten digits and twelve digits: the first has a message of its own, and the other
    // two share the one for a wrong length.
    const std::pair<const char*, const char*> cases[] = {{"", "请输入手机号"},
                                                         {"1390000200", "请输入正确额手机号码"},
                                                         {"139000020021", "请输入正确额手机号码"}};
    for (const auto& [number, message] : cases) {
        page->phoneNumTF()->setText(number);
        ASSERT_TRUE(check(driver.tapView(page->verifyCodeBtn())));
        EXPECT_TRUE(overlaid(message)) << number;
    }
    // Checked after all three cases, so it shows that none of them reached the operator or started
    // the count-down.
    EXPECT_TRUE(operatorSite().received().empty());
    EXPECT_FALSE(page->timerLabel()->counting());
    // Eleven characters that are not all digits go on to the operator.
    page->phoneNumTF()->setText("1390000200a");
    ASSERT_TRUE(check(driver.tapView(page->verifyCodeBtn())));
    EXPECT_FALSE(operatorSite().received().empty());
    page->verifyCodeTF()->setText("");
    // Enabled by hand, so the tap reaches the check for an empty code whatever became of the
    // request above.
    page->certainBtn()->setEnabled(true);
    ASSERT_TRUE(check(driver.tapView(page->certainBtn())));
    EXPECT_TRUE(overlaid("请输入验证码"));
}

TEST_F(AccountPagesTest, ACountDownStartedOnAClosedPageShowsItsRestWhenThePageOpensAgain) {
    auto* first = phonePage();
    askForCode(*first);
    ASSERT_TRUE(check(driver.back()));
    // The remaining time is kept in a shared object and not in the page, so it goes on falling
    // after the page has been popped.
    const auto left = Utility::sharedInstence()->mobileCodeTime();
    // The value is unsigned, so the subtraction below would wrap round to a huge wait if fewer
    // than 50 seconds were left.
    ASSERT_GT(left, 50u);
    // Runs the clock until exactly 50 seconds remain: with 118 left, it runs for 68.
    platform::RunLoop::main().runFor(static_cast<double>(left - 50));
    settle();
    EXPECT_EQ(Utility::sharedInstence()->mobileCodeTime(), 50u);
    auto made = KibPageRegistry::shared().pageWithClassName(Phone::kClassName);
    // Pushed directly and not through the fixture's helper, which would let a further second pass
    // and show 00:49.
    stack()->pushViewController(made, false);
    settle();
    auto* again = dynamic_cast<Phone*>(made.get());
    ASSERT_TRUE(again);
    ASSERT_NE(again, first);
    // The new page takes over the remaining time instead of starting again from two minutes.
    EXPECT_EQ(again->timerLabel()->text(), "重新发送(00:50)");
    EXPECT_TRUE(again->timerLabel()->counting());
    EXPECT_FALSE(again->phoneNumTF()->isEnabled());
    EXPECT_FALSE(again->verifyCodeBtn()->isEnabled());
    // Confirming stays disabled although the count-down runs: no code was asked for from this
    // page.
    EXPECT_FALSE(again->certainBtn()->isEnabled());
    // A tap that still arrives asks for nothing.
    const auto asked = operatorSite().received().size();
    // A valid number is filled in, so the request can be held back only by the running count-down
    // and not by the check of the number.
    again->phoneNumTF()->setText(kNewMobile);
    // Calls the handler itself, because a tap on the disabled button would not get this far.
    again->verifyCodeClicked();
    advance();
    EXPECT_EQ(operatorSite().received().size(), asked);
    // At least the whole remainder passes, so the count-down ends while the page is open and must
    // give back the number field and the code button.
    platform::RunLoop::main().runFor(50.0);
    settle();
    EXPECT_FALSE(again->timerLabel()->counting());
    EXPECT_TRUE(again->phoneNumTF()->isEnabled());
    EXPECT_TRUE(again->verifyCodeBtn()->isEnabled());
    EXPECT_FALSE(again->certainBtn()->isEnabled());
    // The label is taken off the page at the end and not just stopped.
    EXPECT_FALSE(again->timerLabel()->superview());
}

TEST_F(AccountPagesTest, TheRealNameStatusFollowsTheAccountType) {
    struct Case {
        long long type;
        const char* first;
        const char* third;
    };
    const Case cases[] = {
        {1, "账号已注册成功，可以使用基本功能。",
         "ZPL系统尚未收录您的个人信息，所以部分功能仍无权使用。"},
        {2, "实名认证已成功，可以使用所有功能。",
         "ZPL系统尚未收录您的个人信息，账号有效期满后将降为外部注册用户。"},
        {3, "实名认证已成功，可以使用所有功能。",
         "ZPL系统已查询到您的个人信息，您的信息将与ZPL系统保持同步。"},
    };
    // Remembers the bar's colour before the page tints it, so each pass can check that leaving the
    // page restores it.
    const auto before = UINavigationController_Extension::getNavigationBarBarTintColor(*stack());
    // Each pass opens a new page and goes back, so no colour or text carries over from one type to
    // the next.
    for (const auto& c : cases) {
        open(WyxVerifiedController::kClassName,
             {{"accountType", c.type}, {"user", {{"name", "陈晓"}, {"idNumber", "330100"}}}});
        auto* page = topAs<WyxVerifiedController>();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->firstLabel()->text(), c.first);
        // The middle line stays empty for all three types.
        EXPECT_EQ(page->secondLabel()->text(), "");
        EXPECT_EQ(page->thirdLabel()->text(), c.third);
        EXPECT_EQ(page->navigationItem().title(), "实名认证");
        EXPECT_EQ(page->nameLabel()->text(), "陈晓");
        EXPECT_EQ(page->identityLabel()->text(), "330100");
        // Type 1 has a colour of its own, while types 2 and 3 share one. The same value must
        // appear in the page, its background and the navigation bar.
        const auto colour =
            c.type == 1 ? platform::Color::colorWithRed(0.941, 0.506, 0.227)
                        : platform::Color::colorWithRed(3 / 255.0, 169 / 255.0, 244 / 255.0);
        EXPECT_EQ(page->bgColor(), colour);
        EXPECT_EQ(page->bgView()->backgroundColor(), colour);
        EXPECT_EQ(UINavigationController_Extension::getNavigationBarBarTintColor(*stack()), colour);
        ASSERT_TRUE(check(driver.back()));
        EXPECT_EQ(UINavigationController_Extension::getNavigationBarBarTintColor(*stack()), before);
    }
    // The values just outside the known range of 1 to 3. They keep the default first line, an
    // empty title and no colour, so an unknown type is not shown as verified.
    for (long long type : {0LL, 4LL}) {
        open(WyxVerifiedController::kClassName, {{"accountType", type}});
        auto* page = topAs<WyxVerifiedController>();
        EXPECT_EQ(page->firstLabel()->text(), "账号状态") << type;
        EXPECT_EQ(page->navigationItem().title(), "") << type;
        EXPECT_FALSE(page->bgColor()) << type;
        ASSERT_TRUE(check(driver.back()));
    }
}

TEST_F(AccountPagesTest, ThePagesOpenedByNameAloneShowTheSignedInUser) {
    auto store = UserDefault::sharedUser();
    // Stored before the pages open, because a page opened without arguments takes the account type
    // from the signed-in user.
    store->setAccountType(3);
    open(WyxAccountSettingController::kClassName);
    EXPECT_TRUE(shows("zhangwei")) << screen();
    // The e-mail and mobile of the user's record, which the mine tab asked for.
    EXPECT_TRUE(shows("\"邮箱\"\n\"chenxiao@example.cn\"")) << screen();
    EXPECT_TRUE(shows("\"手机\"\n\"13800001001\"")) << screen();
    // The id is turned into text before comparing, and a missing one becomes an empty string, so
    // it fails the comparison instead of throwing.
    EXPECT_EQ(
        platform::Json::text(topAs<WyxAccountSettingController>()->user()->userId()).value_or(""),
        kUser);
    open(Phone::kClassName);
    EXPECT_EQ(platform::Json::text(topAs<Phone>()->user()->userId()).value_or(""), kUser);
    open(WyxVerifiedController::kClassName);
    auto* verified = topAs<WyxVerifiedController>();
    // No type was passed in, so the 3 is the one stored at the start of the case.
    EXPECT_EQ(verified->accountType(), 3u);
    EXPECT_EQ(verified->nameLabel()->text(), "陈晓");
    open(KibMineViewController::kClassName);
    EXPECT_TRUE(shows("陈晓")) << screen();
    // The page's recorded arguments are empty, which confirms that it was opened by name alone and
    // found its user by itself.
    EXPECT_EQ(nameOf(top()), "KibMineViewController {} 我的");
}

}  // namespace
}  // namespace people::test
