// The login pages' rules as tables: where a page may go, which page a login opens, the frame
// bridge's commands, the orientation names, the mini window's navigation answers and the
// page's safe-area frame.

#include <gtest/gtest.h>

#include <fstream>

#include "account/LoginConfigMode.h"
#include "account/chain/TovraModuleLogin.h"
#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraSDKPreGetMobileResponseModel.h"
#include "account/core/TovraSettings.h"
#include "account/package/TovraFileManager.h"
#include "account/package/TovraMD5Check.h"
#include "account/pages/BaseNavViewController.h"
#include "account/pages/TovraHTMLLoadViewController.h"
#include "account/pages/TovraJsBridge.h"
#include "account/request/TovraRequestManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Settings.h"
#include "platform/net/NetworkSettings.h"
#include "platform/ui/Device.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Screen.h"
#include "platform/web/WebAddress.h"
#include "tests/app/account/support/AccountFixture.h"

namespace {

using Json = nlohmann::json;
using PageRulesPage = TovraHTMLLoadViewController;

// Builds login pages directly, without a login flow or a host page, so each rule can be asked of
// the page on its own.
class TovraPageRulesTest : public account::test::AccountFixture {
  protected:
    // The file name and configuration are set before view(), because asking for the view is what
    // builds the page and starts its load. A name the package lookup does not find becomes an
    // empty file name.
    std::shared_ptr<PageRulesPage> openPage(const std::string& name = "login.html") {
        auto page = platform::make<PageRulesPage>();
        page->setFileName(TovraFileManager::getBaseBundleResourcePath(name).value_or(""));
        page->setConfigMode(LoginConfigMode::initDefaultConfig());
        page->view();
        settle();
        return page;
    }
    // Puts the question to the delegate without starting the load itself. It is not free of
    // effects: a refused address may make the page load a local file instead.
    static bool asks(PageRulesPage& page, const std::string& address) {
        return page.webView_shouldStartLoadWithRequest(
            *page.webView(), platform::URLRequest::requestWithURL(address),
            platform::WebViewNavigationType::Other);
    }
    // The name must be one the package lookup resolves, since the optional is dereferenced
    // directly.
    static std::string bundleFile(const std::string& name) {
        return platform::WebAddress::fileURL(*TovraFileManager::getBaseBundleResourcePath(name));
    }
};

TEST_F(TovraPageRulesTest, NavigationDecisionsOverAddresses) {
    auto page = openPage();
    // The file really exists inside the app's sandbox but outside the package, so its refusal
    // comes from the rule and not from a missing file. The stream's own block closes it before the
    // rows are asked.
    const auto sandboxFile = platform::Sandbox::current()->documents() / "secret.html";
    { std::ofstream(sandboxFile) << "<p>x</p>"; }
    struct Row {
        std::string address;
        bool allowed;
    };
    // A query or a subfolder does not matter for a package file, but ".." out of the package does.
    // Script, data and blank addresses are refused, and so is a jscall address, which is a command
    // and not a page. On the web only the module's own host passes, even when another host's path
    // ends in a package page's name.
    const std::vector<Row> rows = {
        {bundleFile("login.html"), true},
        {bundleFile("sms_login.html") + "?a=1", true},
        {bundleFile("js/login.js"), true},
        {bundleFile("../Localizable.json"), false},
        {platform::WebAddress::fileURL(sandboxFile), false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<p>x</p>", false},
        {"about:blank", false},
        {"jscall:getString:%7B%7D", false},
        {std::string("https://") + account::test::kOwnHost + "/sdk/wap/index.do", true},
        {"https://elsewhere.example.com/page.html", false},
        {"http://elsewhere.example.com/a/sms_login.html?x=1", false},
        {"https://elsewhere.example.com/login.html", false},
    };
    for (const auto& row : rows) EXPECT_EQ(asks(*page, row.address), row.allowed) << row.address;
    // Refusing an address is not a package mismatch: the flag stays true, so later navigations are
    // still judged one by one.
    EXPECT_TRUE(page->md5IsOk());
}

TEST_F(TovraPageRulesTest, AnOutsideCopyOfALocalPageLoadsTheLocalOneAndPackageNamesStayInside) {
    auto page = openPage();
    // The answer is no, yet the refusal has an effect: the page takes sms_login.html from the path
    // and loads its own copy. The query "?from=outside" is dropped, as the exact comparison below
    // shows.
    ASSERT_FALSE(asks(*page, "https://any.example.com/x/sms_login.html?from=outside"));
    settle();
    ASSERT_TRUE(page->webView()->request());
    EXPECT_EQ(page->webView()->request()->URL, bundleFile("sms_login.html"));
    for (const char* name : {"login.html", "sub/page.html"})
        EXPECT_TRUE(PageRulesPage::isPackageName(name));
    // Refused are an empty name, ".." at the start or in the middle, an absolute path, a scheme
    // and a backslash. Plain names and subfolders pass.
    for (const char* name : {"", "../x.html", "a/../../x", "/etc/passwd", "javascript:x", "a\\b"})
        EXPECT_FALSE(PageRulesPage::isPackageName(name)) << name;
    // The name climbs out of the package, so the page stays on the sms_login.html loaded before.
    page->redirectJs(std::string(R"({"toUrl":"../../Documents/secret.html"})"));
    settle();
    EXPECT_EQ(page->webView()->request()->URL, bundleFile("sms_login.html"));
    // The same call with a good name does move the page, which shows that the one above was
    // stopped by its name.
    page->redirectJs(std::string(R"({"toUrl":"login.html"})"));
    settle();
    EXPECT_EQ(page->webView()->request()->URL, bundleFile("login.html"));
}

TEST_F(TovraPageRulesTest, AfterAPackageMismatchEveryNavigationIsRefused) {
    auto page = openPage();
    // Posting the notification stands for the mismatch, so no package file has to be altered; the
    // open page is expected to react by itself.
    platform::NotificationCenter::defaultCenter().post(TovraMD5Check::kMismatchNotification);
    EXPECT_FALSE(page->md5IsOk());
    EXPECT_FALSE(asks(*page, bundleFile("login.html")));
    // The refusal covers the package's own error page as well, so there is no local page left to
    // navigate to.
    EXPECT_FALSE(asks(*page, bundleFile("error.html")));
}

TEST_F(TovraPageRulesTest, AFailedLoadShowsTheErrorPageUnlessItWasCancelled) {
    auto page = openPage();
    // -999 is the URL loading code for a cancelled request, as when one load replaces another, so
    // the current page must stay. -1001 is a timeout, a real failure that leads to error.html.
    page->webView_didFailLoadWithError(*page->webView(), platform::WebError::url(-999));
    settle();
    EXPECT_EQ(page->currentLocalOpenPage(), "login.html");
    page->webView_didFailLoadWithError(*page->webView(), platform::WebError::url(-1001));
    settle();
    EXPECT_EQ(page->currentLocalOpenPage(), "error.html");
}

TEST_F(TovraPageRulesTest, PageChoiceFollowsTheTokensTheNetworkAndTheStoredNumber) {
    auto& network = platform::net::NetworkSettings::shared();
    // The number check the cellular rows schedule is refused at once.
    platform::Settings::shared().set("account.gatewayAddress",
                                     "http://127.0.0.1:9/openapi/gateway/pe.do");
    struct Row {
        const char* mode;
        const char* account;
        const char* openId;
        const char* way;
        bool cellular;
        bool stored;
        const char* page;
    };
    // Rows 1 and 2 differ only in the way: its first entry decides, "2|1" for SMS and "1|2" for
    // the login page. A stored number or a cellular network turns the choice to auto_login.html.
    // With the same account, "mm" gives the automatic page and "dm" the SMS page. The last row has
    // cellular too but still gets login.html, so the network does not override every mode.
    const std::vector<Row> rows = {
        {"", "", "", "2|1", false, false, "sms_login.html"},
        {"", "", "", "1|2", false, false, "login.html"},
        {"", "", "", "2|1", false, true, "auto_login.html"},
        {"", "", "", "1|2", true, false, "auto_login.html"},
        {"mm", "13800010001", "", "1", false, false, "auto_login.html"},
        {"dm", "13800010001", "", "1", false, false, "sms_login.html"},
        {"zm", "", "op-1", "1", false, false, "login.html"},
        {"dv", "x", "y", "1", true, false, "login.html"},
    };
    for (const auto& row : rows) {
        // Wi-Fi is on for every row and the other two settings are written each time, so no row
        // inherits the state of the one before.
        network.setWiFi(true);
        ASSERT_TRUE(
            network.setCellular(row.cellular ? std::optional<std::string>("4G") : std::nullopt));
        // The model is made from an empty object: its presence alone counts as a stored number
        // here. nullptr removes the one an earlier row set.
        TovraGlobalDataManager::sharedAppKey()->setPreGetMobileResponseModel(
            row.stored ? std::make_shared<TovraSDKPreGetMobileResponseModel>(Json::object())
                       : nullptr);
        EXPECT_EQ(TovraModuleLogin::getHtmlFileName(row.mode, row.account, row.openId, row.way),
                  row.page)
            << row.mode << " " << row.account << " " << row.way;
    }
    // The path form makes the same choice and returns it as a full path in the package.
    EXPECT_EQ(TovraModuleLogin::getHtmlFilePath("zm", "a", "", "1"),
              *TovraFileManager::getBaseBundleResourcePath("login.html"));
}

TEST_F(TovraPageRulesTest, JscallCommandsTakeTheirArgumentsFromTheNumberedObject) {
    // An empty method means the address is no command at all, which differs from a command without
    // arguments.
    struct Row {
        std::string address;
        std::optional<std::string> method;
        std::vector<Json> arguments;
    };
    // The first address decodes to {"0":"a","1":"b"} and gives "a", "b" in key order. Reading
    // starts at "0", so {"1":"b"} gives nothing. An array or broken JSON also gives no arguments
    // but keeps the method, while an address without the third part is not a command.
    const std::vector<Row> rows = {
        {"jscall:loginOut:%7B%220%22%3A%22a%22%2C%221%22%3A%22b%22%7D", "loginOut", {"a", "b"}},
        {"jscall:loginOut:%7B%7D", "loginOut", {}},
        {"jscall:methodWithJsonPara:%7B%220%22%3A%7B%22k%22%3A1%7D%7D",
         "methodWithJsonPara",
         {Json{{"k", 1}}}},
        {"jscall:loginOut:%5B1%2C2%5D", "loginOut", {}},
        {"jscall:loginOut:not-json", "loginOut", {}},
        {"jscall:loginOut:%7B%221%22%3A%22b%22%7D", "loginOut", {}},
        {"jscall:loginOut", std::nullopt, {}},
        {"jscall", std::nullopt, {}},
    };
    for (const auto& row : rows) {
        const auto command = TovraJsBridge::parseCommand(row.address);
        ASSERT_EQ(command.has_value(), row.method.has_value()) << row.address;
        if (!command) continue;
        EXPECT_EQ(command->method, *row.method) << row.address;
        EXPECT_EQ(command->arguments, row.arguments) << row.address;
    }
    // Each name loses its trailing colon, is put in quotes and joined by commas in the given
    // order; an empty list gives an empty string.
    EXPECT_EQ(
        TovraJsBridge::getBindMethodList({"methodWithJsonPara:", "loginOut:", "myPageColse:"}),
        "\"methodWithJsonPara\",\"loginOut\",\"myPageColse\"");
    EXPECT_EQ(TovraJsBridge::getBindMethodList({}), "");
}

// Records each call under its full name, colon included, as the bridge looks it up. The table
// offers more than the test binds, so the list given to bind() is what limits the calls. The
// lambdas capture this, so a copy would still record into the original object.
class Target : public TovraJsBridgeTarget {
  public:
    const MethodTable& scriptMethods() const override { return table; }
    std::vector<std::pair<std::string, Arguments>> called;
    MethodTable table = {
        {"loginOut:", [this](const Arguments& a) { called.emplace_back("loginOut:", a); }},
        {"viewDidLoad", [this](const Arguments& a) { called.emplace_back("viewDidLoad", a); }}};
};

TEST_F(TovraPageRulesTest, ABoundBridgeCallsOnlyListedMethodsOfTrustedPages) {
    auto webView = platform::make<platform::WebView>();
    auto bridge = TovraJsBridge::bridgeForWebView(webView, {});
    auto target = std::make_shared<Target>();
    // viewDidLoad is in the target's table but left out here, so it must stay out of reach of the
    // page.
    bridge->bind(target, {"loginOut:"});
    EXPECT_EQ(bridge->methodNameLists(), "\"loginOut\"");
    webView->loadRequest(platform::URLRequest::requestWithURL(bundleFile("login.html")));
    settle();
    // The page's own call, through the injected object and its hidden frame.
    webView->stringByEvaluatingJavaScriptFromString("JSKitOnClient.loginOut('a', 'b')");
    settle();
    ASSERT_EQ(target->called.size(), 1u);
    // The script passes 'a' and 'b', but only "a" arrives: the bound name loginOut: has one colon
    // and takes one argument.
    EXPECT_EQ(target->called[0].second, (TovraJsBridgeTarget::Arguments{"a"}));
    // Without arguments the call asks for loginOut without a colon, which was not bound, so
    // nothing runs.
    webView->stringByEvaluatingJavaScriptFromString("JSKitOnClient.loginOut()");
    // This command goes straight to the bridge, past the injected object, so the list has to be
    // enforced in the bridge too.
    bridge->javaScriptCommand("jscall:viewDidLoad:%7B%7D");
    settle();
    EXPECT_EQ(target->called.size(), 1u) << "no bare loginOut, nothing outside the list";
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("typeof window.JSKitOnClient"),
              "object");
}

TEST_F(TovraPageRulesTest, TheSelfModeUsesTheBridgesOwnMethodTable) {
    auto webView = platform::make<platform::WebView>();
    // No target is bound here; the methods offered to the page come from the bridge type itself.
    auto bridge = TovraJsBridge::bridgeForWebView<AuthUserBridge>(webView, {});
    EXPECT_EQ(bridge->getClassMethodList(),
              "\"getString\",\"loginOut\",\"methodWithJsonPara\",\"myPageColse\"");
    webView->loadRequest(platform::URLRequest::requestWithURL(bundleFile("login.html")));
    settle();
    // Two arguments are sent and getString keeps the first, "x".
    bridge->javaScriptCommand("jscall:getString:%7B%220%22%3A%22x%22%2C%221%22%3A%22y%22%7D");
    EXPECT_EQ(bridge->lastString(), Json("x"));
    // The bridge also answers navigation questions as the web view's delegate, and it refuses a
    // blank page.
    EXPECT_FALSE(bridge->webView_shouldStartLoadWithRequest(
        *webView, platform::URLRequest::requestWithURL("about:blank"),
        platform::WebViewNavigationType::Other));
}

TEST_F(TovraPageRulesTest, OrientationNamesAndTheMiniNavigationsAnswersWithoutAPage) {
    // Each mask is 1 shifted left by the orientation's value: portrait is 1, giving 2, and
    // landscape left is 4, giving 16. An empty or unknown name falls back to all four, 2 + 4 + 8 +
    // 16 = 30.
    const std::vector<std::pair<std::string, unsigned>> rows = {
        {"UIInterfaceOrientationPortrait", 2},
        {"UIInterfaceOrientationPortraitUpsideDown", 4},
        {"UIInterfaceOrientationLandscapeLeft", 16},
        {"UIInterfaceOrientationLandscapeRight", 8},
        {"", 30},
        {"portrait", 30},
    };
    for (const auto& [name, mask] : rows)
        EXPECT_EQ(TovraRequestManager::getOrientationMasdkFromStr(name), mask) << name;
    // With no page inside, the navigation allows every direction. The preferred 1 is the portrait
    // orientation's value and not a mask.
    auto empty = platform::make<BaseNavViewController>();
    EXPECT_TRUE(empty->shouldAutorotate());
    EXPECT_EQ(empty->supportedInterfaceOrientations(), 30u);
    EXPECT_EQ(empty->preferredInterfaceOrientationForPresentation(), 1);
}

TEST_F(TovraPageRulesTest, ThePageKeepsItsWebViewInsideTheSafeArea) {
    struct Row {
        double height;
        platform::EdgeInsets insets;
        platform::Rect frame;
    };
    // Without insets the web view fills the page. With 44 at the top and 34 at the bottom it
    // starts at 44 and is 812 - 44 - 34 = 734 high.
    for (const auto& row :
         std::vector<Row>{{667, {}, {0, 0, 375, 667}}, {812, {44, 0, 34, 0}, {0, 44, 375, 734}}}) {
        // Screen size and insets are set before the page is made, so it is laid out for this row's
        // device.
        platform::Screen::mainScreen().setBounds(platform::Rect(0, 0, 375, row.height));
        platform::Device::currentDevice().setSafeAreaInsets(row.insets);
        auto page = openPage();
        // Nothing presents this page, so the test gives its view the screen's size and calls
        // viewDidAppear() itself; the web view's frame is checked only after both.
        page->view()->setFrame(platform::Rect(0, 0, 375, row.height));
        page->viewDidAppear(false);
        EXPECT_EQ(page->webView()->frame(), row.frame) << row.height;
        EXPECT_EQ(platform::safeAreaLayoutFrame(*page->view()), row.frame);
    }
}

}  // namespace
