// The full-screen login pages against the demo account service and the demo operator, driven
// as a person does: the module's window, the pages' scripts and their bridge, the login chain's
// result, on the virtual clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "account/chain/TovraLoginResultFilter.h"
#include "account/core/TovraBwkKeychain.h"
#include "account/core/TovraSettings.h"
#include "account/core/TovraUtil.h"
#include "account/crypto/TovraEncryptorRSA.h"
#include "account/package/TovraFileManager.h"
#include "account/package/TovraMD5Check.h"
#include "account/package/TovraModuleUpgradeHTMLSource.h"
#include "demo/account/AccountPageSite.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ProgressView.h"
#include "platform/web/ScriptHost.h"
#include "platform/web/WebAddress.h"
#include "tests/app/account/support/LoginPagesFixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using account::test::LoginOutcome;

// The stream buffer iterators copy each byte, white space included. A file that cannot be opened
// gives an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Looks for the exact script text in the web view's whole history, so it also finds a script that
// ran on a page since left.
bool ran(const std::shared_ptr<platform::WebView>& webView, const std::string& script) {
    for (const auto& text : webView->scriptHost().scripts()) {
        if (text == script) return true;
    }
    return false;
}

// Adds the steps that several tests share. They run on the virtual clock, so a reply, a tick or an
// animation needs advance() or settle() before it can be checked.
class TovraLoginPagesTest : public account::test::LoginPagesFixture {
  protected:
    // Fills in and sends the account form, which must already be showing. Wrong passwords go the
    // same way, so this checks only that the form could be used and leaves the result to the
    // caller.
    void signInWithPassword(const std::string& password) {
        ASSERT_TRUE(driver.webFill("account", "13800010001")) << pageText();
        ASSERT_TRUE(driver.webFill("password", password));
        ASSERT_TRUE(driver.tap("登录")) << pageText();
        advance(1);
    }
    demo::AccountSite& accounts() { return accountSite(); }
    // Searches the calls that the demo service received, so it tells what was really sent and not
    // what the module meant to send.
    bool loggedFun(const std::string& fun) {
        for (const auto& call : accounts().calls()) {
            if (call.fun == fun) return true;
        }
        return false;
    }
};

TEST_F(TovraLoginPagesTest, AnAccountLoginEndsWithTheMergedResultAndTakesTheWindowDown) {
    init();
    LoginOutcome out;
    login(out);
    auto shown = page();
    ASSERT_TRUE(shown) << "the module's window shows its page";
    EXPECT_EQ(shown->currentLocalOpenPage(), "login.html");
    // While the login runs, the module's window is in front. Its level 1 puts it above the normal
    // level 0, where an app's window lies.
    EXPECT_EQ(driver.mainWindow(), TovraGlobalDataManager::sharedAppKey()->tmpWindow().get());
    EXPECT_EQ(driver.mainWindow()->windowLevel(), 1);
    EXPECT_NE(pageText().find("岚桥学苑"), std::string::npos) << "start data has no blanks\n"
                                                              << pageText();
    // Kept from before the sign-in, because page() no longer gives the page once the login has
    // ended and the script history is still needed.
    auto webView = shown->webView();

    signInWithPassword("kib2026");

    ASSERT_EQ(out.calls, 1);
    // The message prints the error only if there is one, since either side may be empty here.
    ASSERT_TRUE(out.result) << (out.error ? out.error->msg : "");
    const auto& result = *out.result;
    EXPECT_EQ(result.value("openId", ""), "op-zhangwei-8a41");
    EXPECT_EQ(result.value("refreshToken", ""), "rt-zhangwei-3f9c0d");
    EXPECT_FALSE(result.value("accessToken", "").empty());
    EXPECT_EQ(result.value("loginMode", ""), "zm");
    // The code is the string "0" and not a number; a numeric 0 would fail this comparison.
    EXPECT_EQ(result["result"], "0");
    // A host must find the service's fields at the top level, so the returnParas wrapper may not
    // remain, and desenPhone is not passed on.
    EXPECT_FALSE(result.contains("returnParas"));
    EXPECT_FALSE(result.contains("desenPhone"));
    EXPECT_EQ(result.begin().key(), "accessToken") << "the result layer's order";
    // The config's login list does not name this open id, so the page is told 'false'.
    // AListedOpenIdKeepsThePageOpenAndTellsThePage shows the other answer.
    EXPECT_TRUE(ran(webView, "checkUserLogin('false')"));
    // The end of a login has to undo everything its start changed: the module's window goes, the
    // app's window is key again and the script callback flag is off.
    EXPECT_FALSE(TovraGlobalDataManager::sharedAppKey()->tmpWindow());
    EXPECT_TRUE(appDelegate->window()->isKeyWindow());
    EXPECT_EQ(driver.mainWindow(), appDelegate->window().get());
    EXPECT_FALSE(TovraUtil::isScriptContextCallbackOn());

    // The login token record opens with the service's key to the app key and the open id.
    const auto sealed = TovraBwkKeychain::load(TovraLoginResultFilter::kLoginTokenKey);
    ASSERT_TRUE(sealed);
    const auto pem =
        readFile(platform::ProgramTree::path("/demo/data/account/keys/loginToken.pem"));
    // Decrypting with the demo's private key works only if the module sealed the record with the
    // matching public key.
    const auto record = TovraEncryptorRSA::decryptStringWithPrivateKey(*sealed, pem);
    ASSERT_TRUE(record);
    // Both sides are sorted JSON objects, so the order of the two fields in the record does not
    // matter.
    EXPECT_EQ(Json::parse(*record), (Json{{"appKey", clientKey}, {"openId", "op-zhangwei-8a41"}}));
    // The networkAuth.do record may still be on its way when the host gets its answer, so
    // outstanding work is finished before looking for it.
    settle();
    EXPECT_TRUE(loggedFun("networkAuth.do")) << accounts().calls().size();
    for (const auto& line : log().texts()) {
        // The token was checked above as not empty, which this search needs: an empty string is
        // found at position 0 of any line.
        EXPECT_EQ(line.find(result.value("accessToken", "")), std::string::npos) << line;
        EXPECT_EQ(line.find("kib2026"), std::string::npos) << line;
    }
}

TEST_F(TovraLoginPagesTest, AWrongPasswordStaysOnThePageWithTheServicesMessage) {
    init();
    LoginOutcome out;
    login(out);
    signInWithPassword("wrong");
    // A wrong password is not an ending. The host hears nothing until the person leaves the page
    // by another choice, which then comes as an error and closes the page.
    EXPECT_EQ(out.calls, 0);
    EXPECT_NE(pageText().find("账号或密码错误"), std::string::npos) << pageText();
    ASSERT_TRUE(driver.tap("其他登录方式"));
    advance(1);
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->code, -8994014);
    EXPECT_EQ(out.error->msg, "用户点击了其他登录方式");
    EXPECT_FALSE(page());
}

TEST_F(TovraLoginPagesTest, AListedOpenIdKeepsThePageOpenAndTellsThePage) {
    init();
    auto config = appConfig();
    // Names the open id that this account signs in with, so the service accepts the password but
    // the login does not end for the host.
    config->setLoginList(Json::array({"op-zhangwei-8a41"}));
    LoginOutcome out;
    login(out, config);
    auto webView = page()->webView();
    signInWithPassword("kib2026");
    EXPECT_EQ(out.calls, 0);
    ASSERT_TRUE(page());
    // The page alone is told that the account is already in the host's list; what happens next is
    // up to the person.
    EXPECT_TRUE(ran(webView, "checkUserLogin('true')"));
    // The held login data must be back to an empty object, so nothing of this attempt remains for
    // the next one on the same page.
    EXPECT_EQ(page()->authLoginSuitCallBacks(), Json::object());
}

TEST_F(TovraLoginPagesTest, AnSmsLoginCountsDownAndSignsInWithTheListedCode) {
    init();
    LoginOutcome out;
    login(out);
    ASSERT_TRUE(driver.tap("短信验证码登录"));
    advance(1);
    EXPECT_EQ(page()->currentLocalOpenPage(), "sms_login.html");
    ASSERT_TRUE(driver.webFill("mobile", "13800010001"));
    ASSERT_TRUE(driver.tap("获取验证码"));
    advance(1);
    // Matches only the first digit of the count, because the exact second depends on how much time
    // has passed since the tap.
    EXPECT_NE(pageText().find("重新获取(1"), std::string::npos) << pageText();
    const auto codes = demo().command("account codes").text;
    // Takes the six characters after the first space: in a text such as "x 123456" the space is at
    // 1, so the copy starts at 2 and gives 123456.
    const auto code = codes.substr(codes.find(' ') + 1, 6);
    ASSERT_TRUE(driver.webFill("code", code));
    ASSERT_TRUE(driver.tap("登录"));
    advance(1);
    ASSERT_TRUE(out.result) << pageText();
    // Tells this way of signing in from the password form, whose result says "zm".
    EXPECT_EQ(out.result->value("loginMode", ""), "dm");
}

TEST_F(TovraLoginPagesTest, OneTapSignsInWithTheSimOverTheRawSocketBesideWiFi) {
    // WiFi is on beside the cellular network. Network and SIM are set before init() so that the
    // module finds them as soon as it looks for a number.
    network(true, "4G");
    command("sim 13800010001");
    init();
    LoginOutcome out;
    login(out);
    advance(2);
    ASSERT_TRUE(page());
    EXPECT_EQ(page()->currentLocalOpenPage(), "auto_login.html");
    EXPECT_NE(pageText().find("138****0001"), std::string::npos) << pageText();
    bool overSocket = false;
    // The method tells the two routes apart: the raw socket sends GET, while the URL session used
    // on cellular alone sends POST, as OnCellularAloneTheNumberComesOverTheURLSession checks.
    for (const auto& call : operatorGateway().calls()) overSocket |= call.method == "GET";
    EXPECT_TRUE(overSocket) << "off the cellular network the number comes over the raw socket";
    ASSERT_TRUE(driver.tap("本机号码一键登录")) << pageText();
    advance(1);
    ASSERT_TRUE(out.result) << pageText();
    EXPECT_EQ(out.result->value("openId", ""), "op-zhangwei-8a41");
    EXPECT_FALSE(out.result->value("accessToken", "").empty());
    EXPECT_FALSE(out.result->contains("desenPhone"));
}

TEST_F(TovraLoginPagesTest, WithoutANumberTheOneTapButtonIsNeitherShownNorTapped) {
    network(false, "4G");
    // Without a SIM there is no number although cellular data is on, so this tests the missing
    // number and not a missing network.
    command("sim none");
    init();
    LoginOutcome out;
    login(out);
    advance(2);
    ASSERT_TRUE(page());
    EXPECT_EQ(page()->currentLocalOpenPage(), "auto_login.html");
    EXPECT_NE(pageText().find("无法获取本机号码"), std::string::npos) << pageText();
    EXPECT_EQ(pageText().find("本机号码一键登录"), std::string::npos) << pageText();
    // The page's text could leave the label out while the button still worked, so the tap itself
    // has to fail too.
    EXPECT_FALSE(driver.tap("本机号码一键登录").ok);
    advance(1);
    // No one-tap sign-in request went out either, and the host is still waiting.
    EXPECT_EQ(accountSite().callCount("/api/page/networkAuth.do"), 0u);
    EXPECT_EQ(out.calls, 0);
}

TEST_F(TovraLoginPagesTest, OnCellularAloneTheNumberComesOverTheURLSession) {
    network(false, "4G");
    command("sim 13800010001");
    init();
    LoginOutcome out;
    login(out);
    advance(2);
    ASSERT_TRUE(page());
    bool posted = false;
    // The other half of the route check: without WiFi the number request is a POST through the URL
    // session.
    for (const auto& call : operatorGateway().calls()) posted |= call.method == "POST";
    EXPECT_TRUE(posted);
    ASSERT_TRUE(driver.tap("本机号码一键登录")) << pageText();
    advance(1);
    ASSERT_TRUE(out.result) << pageText();
    EXPECT_EQ(out.result->value("refreshToken", ""), "rt-zhangwei-3f9c0d");
}

TEST_F(TovraLoginPagesTest, AStalledOutsidePageShowsTheErrorPageOnTheThirtyEighthTick) {
    init();
    LoginOutcome out;
    login(out);
    auto& web = static_cast<demo::AccountPageSite&>(*demo().site("accountWeb"));
    // Set before the request, so the page never answers and only the ticks can end the wait.
    web.setStalls(true);
    auto shown = page();
    shown->webView()->loadRequest(
        platform::URLRequest::requestWithURL(TovraSettings::webAddress() + "/sdk/wap/slow.do"));
    auto& loop = platform::RunLoop::main();
    // The first tick comes at once and the next ones every 0.8 s. After 0.01 s the progress is
    // still 0, the second tick at 0.8 s makes it 0.6 and the third at 1.6 s makes it 0.8.
    loop.runFor(0.01);
    std::vector<float> shownProgress{shown->progressViewIndicator()->progress()};
    loop.runFor(0.8);
    shownProgress.push_back(shown->progressViewIndicator()->progress());
    loop.runFor(0.8);
    shownProgress.push_back(shown->progressViewIndicator()->progress());
    // The progress is a float, and 0.6 as a float is not exactly the double 0.6, so the
    // comparisons need a tolerance.
    EXPECT_NEAR(shownProgress[0], 0, 1e-6);
    EXPECT_NEAR(shownProgress[1], 0.6, 1e-6);
    EXPECT_NEAR(shownProgress[2], 0.8, 1e-6);
    // The 38th tick falls at 37 × 0.8 = 29.6 s. 1.61 s have already run, so this stops at 29.55 s,
    // just before it, and the next 0.1 s crosses it.
    loop.runFor(37 * 0.8 - 1.61 - 0.05);
    EXPECT_EQ(shown->currentLocalOpenPage(), "login.html") << "the 37th tick leaves it";
    loop.runFor(0.1);
    web.setStalls(false);
    advance(1);
    EXPECT_EQ(shown->currentLocalOpenPage(), "error.html");
    EXPECT_NE(pageText().find("页面加载失败"), std::string::npos) << pageText();
    EXPECT_EQ(out.calls, 0);
}

TEST_F(TovraLoginPagesTest, ATamperedDownloadedPageBlocksEveryNavigation) {
    // The package is offered before init() because the module's start fetches it; the two seconds
    // after that let the switch to v2 finish before a login opens a page.
    command("account package v2");
    init();
    advance(2);
    ASSERT_EQ(TovraFileManager::getCurrentVersionStr().value_or(""), "v2");
    LoginOutcome out;
    login(out);
    auto shown = page();
    ASSERT_TRUE(shown);
    const fs::path version = TovraFileManager::getPackagesPath() + "/v2";
    // The login page has to come from v2's folder, otherwise changing a file there would prove
    // nothing.
    EXPECT_EQ(fs::path(shown->fileName()).parent_path(), version);
    { std::ofstream(version / "sms_login.html") << "<p>not the package's</p>"; }
    // The changed page is found out when it is about to load. The stream above was closed by its
    // own block, so the new text is already on disk.
    shown->webView()->loadRequest(platform::URLRequest::requestWithURL(
        platform::WebAddress::fileURL(version / "sms_login.html")));
    advance(1);
    EXPECT_FALSE(shown->md5IsOk());
    const auto before = shown->webView()->decisions().size();
    // The bundled login page was not touched, yet it is refused as well: once a check has failed,
    // this page controller stays blocked.
    shown->webView()->loadRequest(platform::URLRequest::requestWithURL(
        platform::WebAddress::fileURL(*TovraFileManager::getBaseBundleResourcePath("login.html"))));
    advance(1);
    // Makes sure that a new decision was recorded, since back() would otherwise return one from
    // before this request.
    ASSERT_GT(shown->webView()->decisions().size(), before);
    EXPECT_FALSE(shown->webView()->decisions().back().allowed);
}

TEST_F(TovraLoginPagesTest, TheFlowFailsAtOnceBeforeInitialisationAndWithoutCellularData) {
    LoginOutcome early;
    Tovra::login(
        appConfig(), nullptr, [&early](const auto&) { ++early.calls; },
        [&early](const TovraError& error) {
            early.error = error;
            ++early.calls;
        });
    // Nothing advances the clock between the call and this check, so the error has to come from
    // within the call itself.
    ASSERT_EQ(early.calls, 1) << "before the call returns";
    EXPECT_EQ(early.error->code, -899420);
    EXPECT_EQ(early.error->msg, "请先调用SDK初始化接口");

    init();
    auto only = appConfig();
    // With automatic login as the only way allowed, there is no other page to fall back on, so the
    // missing cellular data ends the flow.
    only->setAutoLoginOnly(true);
    LoginOutcome noCellular;
    Tovra::login(
        only, nullptr, [&noCellular](const auto&) { ++noCellular.calls; },
        [&noCellular](const TovraError& error) {
            noCellular.error = error;
            ++noCellular.calls;
        });
    ASSERT_EQ(noCellular.calls, 1);
    EXPECT_EQ(noCellular.error->code, -899424);
    EXPECT_FALSE(page());
    // A flow that fails before its page opens must not leave the callback flag on.
    EXPECT_FALSE(TovraUtil::isScriptContextCallbackOn());
}

TEST_F(TovraLoginPagesTest, WithoutAnAppWindowTheLoginEndsAtOnce) {
    init();
    // Without a delegate the application has no window to offer, so the module has nothing to show
    // its own window over and reports that at once.
    platform::Application::sharedApplication().setDelegate(nullptr);
    LoginOutcome out;
    login(out);
    ASSERT_EQ(out.calls, 1);
    EXPECT_EQ(out.error->code, -899423);
    EXPECT_FALSE(TovraGlobalDataManager::sharedAppKey()->tmpWindow());
}

TEST_F(TovraLoginPagesTest, TheWindowFadesInAndASecondLoginEndsTheFirst) {
    init();
    LoginOutcome first;
    Tovra::login(
        appConfig(), nullptr,
        [&first](const auto& r) {
            first.result = r;
            ++first.calls;
        },
        [&first](const TovraError& e) {
            first.error = e;
            ++first.calls;
        });
    // Keeps the first window alive through this pointer, so its state can still be read after the
    // second login has replaced it.
    auto window = TovraGlobalDataManager::sharedAppKey()->tmpWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_FALSE(appDelegate->window()->isKeyWindow());
    bool faded = false;
    for (const auto& record : platform::Application::sharedApplication().animator().records())
        faded |= record.duration == 0.2;
    EXPECT_TRUE(faded) << "the window fades in over 0.2 s";
    // One second is well past the 0.2 s fade, so the window must have reached full opacity.
    advance(1);
    EXPECT_EQ(window->alpha(), 1.0);

    LoginOutcome second;
    login(second);
    ASSERT_EQ(first.calls, 1) << "the first caller is answered";
    // The first host gets the same code as for a login the person cancelled, -899404.
    EXPECT_EQ(first.error->code, -899404);
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(second.calls, 0);
    ASSERT_TRUE(page());
    EXPECT_NE(TovraGlobalDataManager::sharedAppKey()->tmpWindow(), window);
    signInWithPassword("kib2026");
    EXPECT_EQ(second.calls, 1);
    // The second login's success must not reach the first caller, who already has an answer.
    EXPECT_EQ(first.calls, 1);
}

TEST_F(TovraLoginPagesTest, TheNetworkStatusGoesToThePagesStatusObject) {
    init();
    LoginOutcome out;
    login(out);
    auto webView = page()->webView();
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(TovraGlobalDataManager::kDidBecomeActiveNotification);
    bool toComm = false;
    for (const auto& text : webView->scriptHost().scripts())
        toComm |= text.rfind("commLogin.callBackNetWorkStatus('", 0) == 0;
    EXPECT_TRUE(toComm);
    ASSERT_TRUE(driver.tap("短信验证码登录"));
    advance(1);
    // The same notice now goes to sms_login, so the receiver is chosen by the page open at that
    // moment and not fixed when the login starts.
    center.post(TovraGlobalDataManager::kDidBecomeActiveNotification);
    bool toSms = false;
    for (const auto& text : webView->scriptHost().scripts())
        toSms |= text.rfind("sms_login.callBackNetWorkStatus('", 0) == 0;
    EXPECT_TRUE(toSms);
}

TEST_F(TovraLoginPagesTest, TheBridgeAnswersDefaultsOnceItsPageHasGone) {
    TovraWebNativeObject object;
    {
        auto controller = platform::make<TovraHTMLLoadViewController>();
        // The bridge holds its page only weakly. The controller's one owner ends with this block,
        // so the calls below find no delegate and have to give an empty text.
        object.setNativeDelegate(std::weak_ptr<TovraWebNativeObjectDelegate>(controller));
    }
    EXPECT_EQ(object.call("getClientInitData", std::nullopt), "");
    EXPECT_EQ(object.call("getUserGUID", std::nullopt), "");
    EXPECT_EQ(object.call("gatewayLogin", std::nullopt), "");
    // The pages' scripts call these operations by name, so one added or removed has to be a
    // deliberate change to this number.
    EXPECT_EQ(TovraWebNativeObject::operationNames().size(), 18u);
}

}  // namespace
