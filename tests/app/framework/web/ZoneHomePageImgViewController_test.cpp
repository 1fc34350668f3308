/*
 * Runs the app-wide web page and its following subclass against the demo community site, from the
 * first request to leaving the page. A finished load fills the page's title and share model from
 * what the document publishes; the share drawer, the messengers, the attachment download and the
 * leave-page callback then work from that model. Links take another path: the navigation policy
 * hands them to the router or lets them load. Most tests open a page, act through the driver as a
 * person would, settle, and compare the demo site's request log, the overlay, the alerts or the
 * navigation stack.
 */
#include "WebPageFixture.h"
#include "app/composer/model/KibAttachment.h"
#include "app/framework/KibPageRegistry.h"
#include "app/message/model/KibShareModel.h"
#include "app/message/views/WyxDrawerShareView.h"
#include "app/message/views/WyxSubscribeDownloadView.h"
#include "app/session/files/KibFileManager.h"
#include "platform/services/MessengerClient.h"
#include "platform/ui/AlertPresentation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"

namespace webpage::test {
namespace {

using platform::MessengerClient;

class WebPageTest : public WebPageFixture {
  protected:
    // The app-wide web page opened as another subsystem opens it, on the demo page.
    std::shared_ptr<ZoneHomePageImgViewController> open(const std::string& name) {
        auto made = KibPageRegistry::shared().pageWithClassName(
            ZoneHomePageImgViewController::kClassName, {{"urlString", pageUrl(name)}});
        auto page = std::dynamic_pointer_cast<ZoneHomePageImgViewController>(made);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(page);
        show(page);
        return page;
    }
    std::shared_ptr<RecordingWebPage> openRecording(const std::string& name) {
        // Made directly, as the registry would build the plain class and not the recording one.
        auto page = platform::make<RecordingWebPage>();
        page->setUrlString(pageUrl(name));
        show(page);
        return page;
    }
    std::string title(platform::ViewController& page) { return page.navigationItem().title(); }

    platform::DriverResult tapShare() {
        auto share = driver.findIdentifier("shareBtn");
        // A missing button becomes a failed result, so the caller's ASSERT_TRUE reports it.
        if (!share) return platform::DriverResult::failed("no share button");
        auto result = driver.tapView(share);
        // Gives the drawer time to slide in before its items are tapped.
        platform::RunLoop::main().runFor(0.5);
        return result;
    }
    // Taps a drawer item or popup button by its title and lets its motions end.
    void pick(const std::string& title) {
        // The printed screen shows which titles could have been tapped. A failure returns from
        // this helper but does not stop the calling test.
        ASSERT_TRUE(driver.tap(title)) << driver.screen();
        settleAll();
    }
    // The overlay's latest showing as "kind text".
    std::string overlay() {
        auto* shown = platform::StatusOverlay::current();
        const auto* last = shown ? shown->last() : nullptr;
        if (!last) return "";
        // Indexed by the kind's enum value, so the order here has to match the order of the enum.
        static const char* kKinds[] = {"busy", "success", "error", "info"};
        return std::string(kKinds[static_cast<int>(last->kind)]) + " " + last->text;
    }
    // Empty when no alert is up, which tests also use to show that none has appeared.
    std::string alertTitle() {
        auto* alert = driver.topAlert();
        return alert ? alert->alertTitle() : "";
    }
    std::vector<std::string> alertButtons() {
        std::vector<std::string> titles;
        if (auto* alert = driver.topAlert()) {
            for (const auto& button : alert->buttons()) titles.push_back(button.title);
        }
        return titles;
    }
    // Refers to the live log inside the page's web view, so the caller must keep the page alive
    // while reading it, even after it has left the stack.
    const std::vector<platform::ScriptCall>& scriptCalls(ZoneHomePageImgViewController& page) {
        return page.wkWebView()->scriptHost().calls();
    }
};

TEST_F(WebPageTest, ThePageReadsTheDemoPagesGlobalsIntoItsTitleAndShareModel) {
    auto page = open("share");
    EXPECT_EQ(title(*page), "演示文章");
    ASSERT_TRUE(page->shareModel());
    const auto& model = *page->shareModel();
    const std::string files = site() + "/kib/app/files/";
    EXPECT_EQ(model.link(), pageUrl("share"));
    EXPECT_EQ(model.img(), files + "photo.png");
    EXPECT_EQ(model.articleDesc(), "一篇可以分享的演示文章");
    EXPECT_EQ(model.articleEditor(), "培训中心");
    EXPECT_EQ(model.fileDownloadLink(), files + "plan.pdf");
    EXPECT_EQ(model.fileName(), "plan.pdf");
    // The article title differs from the bar title "演示文章", so the test would notice if the two
    // were swapped.
    EXPECT_EQ(model.articleTitle(), "演示文章标题");
    EXPECT_EQ(model.leavePage_callback(), "demoLeavePage");
    EXPECT_EQ(page->urlString(), pageUrl("share"));

    // The demo saw the page once, with the login cookie of its organisation's host.
    auto seen = webPages().requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/kib/app/share.html");
    EXPECT_EQ(seen[0].cookie, kLoginCookie);
}

TEST_F(WebPageTest, APageThatPublishesNothingIsTitledByTheCentreAndSharesItsOwnAddress) {
    auto page = open("plain");
    EXPECT_EQ(title(*page), ZoneHomePageImgViewController::defaultTitle());
    EXPECT_EQ(ZoneHomePageImgViewController::defaultTitle(), "澄川研修院");
    EXPECT_EQ(title(*page), "澄川研修院");
    ASSERT_TRUE(page->shareModel());
    EXPECT_EQ(page->shareModel()->link(), pageUrl("plain"));
    EXPECT_EQ(page->shareModel()->articleTitle(), "澄川研修院");
    // The default title goes into articleTitle alone; the model's title stays empty.
    EXPECT_EQ(page->shareModel()->title(), "");
    // The empty link goes with a hidden download item: the same page's drawer offers no
    // attachment.
    EXPECT_EQ(page->shareModel()->fileDownloadLink(), "");
}

// Records what the page asks to load and loads nothing.
class LoadNothingPage : public ZoneHomePageImgViewController {
  public:
    // The base handling is replaced altogether, so neither the router nor the network is reached.
    // The handler is still answered, as a web view waits for its decision.
    void webView_decidePolicyForNavigationAction(
        platform::WKWebView&, const platform::WKNavigationAction& action,
        std::function<void(platform::WKNavigationActionPolicy)> decisionHandler) override {
        asked.push_back(action.request.URL);
        decisionHandler(platform::WKNavigationActionPolicy::Cancel);
    }
    std::vector<std::string> asked;
};

TEST_F(WebPageTest, AnAddressWithoutSchemeStartingWithWwwLoadsOverHttp) {
    struct Case {
        std::string given;
        std::string loaded;
    };
    // Only the address starting with "www" is completed, and the other is asked for exactly as
    // given.
    for (const Case& c : {Case{"www.example.org/a", "http://www.example.org/a"},
                          Case{"example.org/a", "example.org/a"}}) {
        auto page = platform::make<LoadNothingPage>();
        page->setUrlString(c.given);
        // The completed address is used for the load alone; the property keeps the text it was
        // given.
        EXPECT_EQ(page->urlString(), c.given);
        // The page is never shown: setting the address is enough to start a load once the loop
        // runs.
        platform::RunLoop::main().runFor(0.1);
        EXPECT_EQ(page->asked, std::vector<std::string>{c.loaded}) << c.given;
    }
    auto operation = makeModel<ZoneOperation>(nlohmann::json{{"linkUrl", "www.example.org/op"}});
    auto page = platform::make<LoadNothingPage>();
    page->setZoneOperation(operation);
    // Here the completed address is written back into the operation's own link, unlike the plain
    // address above, so other holders of the operation see it too.
    EXPECT_EQ(platform::Json::text(operation->link()->linkUrl()), "http://www.example.org/op");
    platform::RunLoop::main().runFor(0.1);
    EXPECT_EQ(page->asked, std::vector<std::string>{"http://www.example.org/op"});
}

TEST_F(WebPageTest, LinksOnThePageGoToTheRouterAndTheCircleAndAreNeverLoaded) {
    auto page = openRecording("links");
    // Drops the request for the links page itself, so the log can prove that the next two taps
    // reach no server.
    webPages().clearRequests();
    ASSERT_TRUE(driver.webLink("广告"));
    settle();
    ASSERT_TRUE(driver.webLink("班级通知"));
    settle();
    EXPECT_EQ(page->routed.circles,
              (std::vector<std::pair<std::string, std::string>>{{"1001", "演示班级"}}));
    ASSERT_EQ(page->routed.links.size(), 1u);
    EXPECT_EQ(page->routed.links[0].rfind("kib://jump?", 0), 0u) << page->routed.links[0];
    EXPECT_TRUE(webPages().requests().empty());
    EXPECT_EQ(page->wkWebView()->URL(), pageUrl("links"));

    // The course page's first request is sent once more with the cookies, and only once.
    ASSERT_TRUE(driver.webLink("课程"));
    settleAll();
    auto seen = webPages().requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/kib/app/course.html");
    EXPECT_EQ(seen[0].cookie, kLoginCookie);
    // The flag remembers that the course request was already sent again with cookies. It stays set
    // while the course page is shown.
    EXPECT_TRUE(page->hasHandled());
    EXPECT_EQ(page->wkWebView()->URL(), pageUrl("course"));
}

TEST_F(WebPageTest, ScriptAlertsShowTheirMessageWithOneOkButton) {
    auto page = open("plain");
    bool answered = false;
    // Called directly in the web view's place, with a handler that notes when the script would be
    // let go on.
    page->webView_runJavaScriptAlertPanelWithMessage(*page->wkWebView(), "请先登录", {},
                                                     [&answered] { answered = true; });
    settleAll();
    EXPECT_EQ(alertTitle(), "请先登录");
    EXPECT_EQ(alertButtons(), std::vector<std::string>{"OK"});
    // The script waits on this handler, so showing the alert must not answer it; only the button
    // may.
    EXPECT_FALSE(answered);
    ASSERT_TRUE(driver.answerAlert("OK"));
    settleAll();
    EXPECT_TRUE(answered);
}

TEST_F(WebPageTest, SharingBeforeAnyPageFinishedCannotShare) {
    // No address is set, so no load ever finishes and there is nothing to share.
    auto page = platform::make<ZoneHomePageImgViewController>();
    show(page);
    ASSERT_TRUE(tapShare());
    // The share button was tapped once for both items: the drawer stays up after a refusal.
    for (const char* item : {"微信", "珂文朋友圈"}) {
        pick(item);
        EXPECT_EQ(overlay(), "info 不能分享") << item;
    }
    // The refusal comes before the messenger is asked anything, even whether it is installed.
    EXPECT_TRUE(MessengerClient::wechat().calls().empty());
}

TEST_F(WebPageTest, EachMessengerNotInstalledOffersItsInstallPage) {
    // The install pages come from the settings, one for each messenger; both items of a messenger
    // lead to the same one.
    platform::Settings::shared().set("messenger.wechat.installUrl", "https://store.example/wx");
    platform::Settings::shared().set("messenger.corvin.installUrl", "https://store.example/cv");
    struct Case {
        const char* item;
        const char* title;
        const char* installUrl;
    };
    const Case cases[] = {
        {"微信", "你的设备目前没有安装微信", "https://store.example/wx"},
        {"微信朋友圈", "你的设备目前没有安装微信", "https://store.example/wx"},
        {"珂文", "你的设备目前没有安装珂文", "https://store.example/cv"},
        {"珂文朋友圈", "你的设备目前没有安装珂文", "https://store.example/cv"},
    };
    auto page = open("share");
    auto& app = platform::Application::sharedApplication();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(tapShare());
        pick(c.item);
        EXPECT_EQ(alertTitle(), c.title);
        EXPECT_EQ(driver.topAlert()->alertMessage(), "是否前往App Sotre下载");
        EXPECT_EQ(alertButtons(), (std::vector<std::string>{"取消", "前往"}));
        // The application keeps all opened addresses, so a round is judged by the growth of the
        // list and its last entry.
        const auto opened = app.openedURLs().size();
        ASSERT_TRUE(driver.answerAlert("前往"));
        settleAll();
        ASSERT_EQ(app.openedURLs().size(), opened + 1);
        EXPECT_EQ(app.openedURLs().back(), c.installUrl);
        // Answering the alert leaves the drawer open. It is closed here so that the next round
        // starts from the bare page.
        page->shareView()->hide();
        settleAll();
    }
    // Cancel opens nothing.
    ASSERT_TRUE(tapShare());
    pick("微信");
    const auto opened = app.openedURLs().size();
    ASSERT_TRUE(driver.answerAlert("取消"));
    settleAll();
    EXPECT_EQ(app.openedURLs().size(), opened);
    // These logs cover the whole test: no message went out after "前往" either.
    EXPECT_TRUE(MessengerClient::wechat().sentRequests().empty());
    EXPECT_TRUE(MessengerClient::corvin().sentRequests().empty());
}

TEST_F(WebPageTest, AnInstalledMessengerGetsThePageAsAWebPageMessageToItsScene) {
    for (auto* client : {&MessengerClient::wechat(), &MessengerClient::corvin()}) {
        // Each client is registered under its own id and marked as installed before the page
        // opens, so the install question must not come up below.
        ASSERT_TRUE(
            client->registerApp(client == &MessengerClient::wechat() ? "wx1234" : "cv1234"));
        client->setInstalled(true);
    }
    auto page = open("share");
    struct Case {
        const char* item;
        MessengerClient* client;
        int scene;
    };
    // The item with the messenger's own name sends to scene 0 and its "朋友圈" item to scene 1.
    const Case cases[] = {{"微信", &MessengerClient::wechat(), 0},
                          {"微信朋友圈", &MessengerClient::wechat(), 1},
                          {"珂文", &MessengerClient::corvin(), 0},
                          {"珂文朋友圈", &MessengerClient::corvin(), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Each client is used in two cases, so its list is compared with its size before the tap.
        const auto before = c.client->sentRequests().size();
        ASSERT_TRUE(tapShare());
        pick(c.item);
        ASSERT_EQ(c.client->sentRequests().size(), before + 1);
        const auto& sent = c.client->sentRequests().back();
        // The message carries a web page and not plain text; its title, description and address
        // come from the share model.
        EXPECT_FALSE(sent.bText);
        EXPECT_EQ(sent.scene, c.scene);
        EXPECT_EQ(sent.message.title, "演示文章标题");
        EXPECT_EQ(sent.message.description, "一篇可以分享的演示文章");
        EXPECT_EQ(sent.message.webpageUrl, pageUrl("share"));
        EXPECT_EQ(alertTitle(), "");
        // Completes the request as the messenger would, so it is not left open when the next case
        // sends its own.
        c.client->answer(0);
        page->shareView()->hide();
        settleAll();
    }
}

TEST_F(WebPageTest, TheAttachmentDownloadsIntoTheFileStoreOnceAndIsThenFoundThere) {
    auto page = open("share");
    ASSERT_TRUE(tapShare());
    auto item = page->shareView()->downloadBtn();
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->isHidden());
    EXPECT_EQ(item->titleForState(platform::control_state::Normal), "下载");
    pick("下载");
    // The drawer has gone and the popup offers the file.
    EXPECT_EQ(page->shareView()->superview(), nullptr);
    auto popup = page->downloadView();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->label()->text(), "plan.pdf");
    popup.reset();  // the page holds it weakly: only the window keeps it
    // From here the log holds file requests only, without the one for the page.
    webPages().clearRequests();
    ASSERT_TRUE(driver.tapView(driver.findText("下载")));
    settleAll();
    EXPECT_EQ(overlay(), "success 已下载");
    EXPECT_EQ(page->downloadView(), nullptr);
    EXPECT_EQ(seenPaths(), std::vector<std::string>{"/kib/app/files/plan.pdf"});
    // The store finds a file by resource id and name. The page files its downloads under
    // "subscribe", so this pair must match what it used.
    KibAttachment kept;
    kept.setResourceId("subscribe");
    kept.setFileName("plan.pdf");
    EXPECT_TRUE(KibFileManager::sharedInstence()->pathForFile(kept));

    ASSERT_TRUE(tapShare());
    // The drawer looks into the store when it opens, and the changed title shows that the file was
    // found.
    EXPECT_EQ(page->shareView()->downloadBtn()->titleForState(platform::control_state::Normal),
              "已下载");
    pick("已下载");
    EXPECT_EQ(overlay(), "info 请到[我的->我的下载]中查看");
    EXPECT_EQ(page->downloadView(), nullptr);
    // The log was not cleared after the download, so the same single entry proves that no second
    // request was made.
    EXPECT_EQ(seenPaths(), std::vector<std::string>{"/kib/app/files/plan.pdf"});
}

TEST_F(WebPageTest, AFailedDownloadSaysSo) {
    auto page = open("broken");
    ASSERT_TRUE(tapShare());
    pick("下载");
    ASSERT_TRUE(driver.tapView(driver.findText("下载")));
    settleAll();
    EXPECT_EQ(overlay(), "error 下载失败");
    // A failed download must leave no file under this name, or the drawer would offer it as
    // already downloaded.
    KibAttachment missing;
    missing.setResourceId("subscribe");
    missing.setFileName("missing.pdf");
    EXPECT_FALSE(KibFileManager::sharedInstence()->pathForFile(missing));
}

TEST_F(WebPageTest, APageWithoutAnAttachmentOffersNoDownload) {
    auto page = open("plain");
    ASSERT_TRUE(tapShare());
    // The item still exists and is merely hidden, and the driver does not find the text of a
    // hidden view.
    EXPECT_TRUE(page->shareView()->downloadBtn()->isHidden());
    EXPECT_EQ(driver.findText("下载"), nullptr);
}

TEST_F(WebPageTest, CloseRunsTheLeavePageCallbackThenLeaves) {
    auto page = open("share");
    // The plain page from the fixture and the web page on top of it.
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    ASSERT_EQ(KibPageRegistry::shared().recordOf(page.get())->className,
              ZoneHomePageImgViewController::kClassName);
    // The bar prints the button by its title, and a person taps what the bar prints.
    const std::string shown = driver.screen(platform::ScreenDetail::Handles);
    ASSERT_NE(shown.find("[nav] [image:btn_back_normal] [关闭] | 演示文章 |"), std::string::npos)
        << shown;
    ASSERT_TRUE(driver.tap("关闭")) << shown;
    settleAll();
    // The page has left the stack by now, but the local pointer keeps it and its script log
    // readable.
    ASSERT_FALSE(scriptCalls(*page).empty());
    EXPECT_EQ(scriptCalls(*page).back().function, "demoLeavePage");
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(driver.screen().find("[关闭]"), std::string::npos) << driver.screen();
}

TEST_F(WebPageTest, ALeavePageCallbackThatIsNoPlainFunctionNameIsNotRun) {
    auto page = open("plain");
    // Each name breaks the form in its own way: extra code, call brackets, a space, a leading dot,
    // two dots in a row, a leading digit. The name comes from the page's content and would be run
    // as script, so such a name is dropped.
    for (const char* name : {"alert('x');demo", "demo()", "a b", ".demo", "a..b", "1demo"}) {
        auto model = std::make_shared<KibShareModel>();
        model->setLeavePage_callback(name);
        page->setShareModel(model);
        page->didBackButtonClicked();
        settleAll();
        // The log is never cleared, so it must still be empty after the last name.
        EXPECT_TRUE(scriptCalls(*page).empty()) << name;
    }
}

TEST_F(WebPageTest, BackWithALeavePageCallbackAndHistoryLeavesTheWebPageToItsScript) {
    auto page = open("plain");
    // A second address on the same page gives the web view a history, which an ordinary back would
    // walk.
    page->setUrlString(pageUrl("share"));
    settleAll();
    ASSERT_TRUE(page->wkWebView()->canGoBack());
    ASSERT_TRUE(driver.tapView(driver.findIdentifier("backBtn")));
    settleAll();
    // The callback is run once and nothing else happens: neither the history nor the stack moves,
    // as the page's script decides how to leave.
    ASSERT_EQ(scriptCalls(*page).size(), 1u);
    EXPECT_EQ(scriptCalls(*page)[0].function, "demoLeavePage");
    EXPECT_EQ(page->wkWebView()->URL(), pageUrl("share"));
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(WebPageTest, BackWithoutACallbackWalksTheHistoryThenLeaves) {
    auto page = openRecording("links");
    ASSERT_TRUE(driver.webLink("课程"));
    settleAll();
    ASSERT_TRUE(page->hasHandled());
    // The first back returns to the links page and clears hasHandled with it. The second finds no
    // history and pops the page.
    ASSERT_TRUE(driver.tapView(driver.findIdentifier("backBtn")));
    settleAll();
    EXPECT_EQ(page->wkWebView()->URL(), pageUrl("links"));
    EXPECT_FALSE(page->hasHandled());
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    ASSERT_TRUE(driver.tapView(driver.findIdentifier("backBtn")));
    settleAll();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_TRUE(scriptCalls(*page).empty());
}

TEST_F(WebPageTest, TheOnlyPageOfAPresentedStackIsDismissed) {
    auto page = platform::make<ZoneHomePageImgViewController>();
    page->setUrlString(pageUrl("plain"));
    // The page is the root of its own presented stack, so there is nothing to pop and closing has
    // to dismiss the whole stack.
    nav->presentViewController(platform::make<platform::NavigationController>(page), true, nullptr);
    settleAll();
    ASSERT_TRUE(nav->presentedViewController());
    ASSERT_TRUE(driver.tap("关闭")) << driver.screen();
    settleAll();
    EXPECT_FALSE(nav->presentedViewController());
}

TEST_F(WebPageTest, TheFollowingPageTellsItsOwnerEveryAddressAndEveryFinishedLoad) {
    auto page = platform::make<RecordingKibWebPage>();
    std::vector<std::string> addresses;
    std::vector<std::string> finished;
    // Both callbacks are set before the address, because setting the address starts the load and
    // its first request must be heard too.
    page->setDecideToLoad(
        [&addresses](const std::string& address) { addresses.push_back(address); });
    page->setDidFinishLoad(
        [&finished](platform::WKWebView& view) { finished.push_back(view.URL()); });
    ASSERT_TRUE(page->navigationItem().rightBarButtonItem());
    // Takes the bar item away altogether, and the finished loads below must not bring it back.
    page->hideShareBtn();
    EXPECT_FALSE(page->navigationItem().rightBarButtonItem());
    page->setUrlString(pageUrl("links"));
    show(page);
    ASSERT_TRUE(driver.webLink("班级通知"));
    settle();
    ASSERT_TRUE(driver.webLink("普通页面") || driver.webLink("课程"));
    settleAll();
    // At least three and not exactly: the course request is sent again with cookies, which can
    // report its address twice.
    ASSERT_GE(addresses.size(), 3u);
    EXPECT_EQ(addresses[0], pageUrl("links"));
    EXPECT_EQ(addresses[1].rfind("kib://", 0), 0u);
    EXPECT_EQ(page->routed.links.size(), 1u);
    EXPECT_EQ(finished, (std::vector<std::string>{pageUrl("links"), pageUrl("course")}));
    // The base page's handling still ran.
    EXPECT_EQ(title(*page), "澄川研修院");
    EXPECT_EQ(driver.findIdentifier("shareBtn"), nullptr);
}

TEST_F(WebPageTest, TheRegistryOpensThePageOnAnOperation) {
    // The nested object is turned into a ZoneOperation, and the title shows that the page then
    // loads the operation's link without a urlString.
    auto made = KibPageRegistry::shared().pageWithClassName(
        WyxKibWebViewController::kClassName, {{"zoneOperation", {{"linkUrl", pageUrl("share")}}}});
    auto page = std::dynamic_pointer_cast<WyxKibWebViewController>(made);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->zoneOperation());
    show(page);
    EXPECT_EQ(title(*page), "演示文章");
}

}  // namespace
}  // namespace webpage::test
