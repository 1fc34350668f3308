/*
 * Runs the home page against a demo gateway and checks its bar, banner, help button, web page and
 * links. A test sets the gateway's answers first and then calls showPage(), which puts the page
 * into a navigation controller on a key window and lets its requests finish. Links end in one of
 * three places: a pushed web page, the router call that RecordingHomePage records, or an error
 * message. Banner retries are counted for the class and not for each page, so pages created in one
 * test draw on the same allowance.
 */
#include "app/framework/home/WyxRevHomePageViewController.h"
#include <algorithm>

#include <gtest/gtest.h>

#include "app/community/model/ZoneLink.h"
#include "app/community/model/ZoneOperation.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/controls/WyxGuideView.h"
#include "app/framework/home/WyxRevHomeADView.h"
#include "app/framework/model/WyxRevHomeBannerMode.h"
#include "app/framework/model/WyxRevHomeNavBtnModel.h"
#include "app/framework/navigation/JixNavigationController.h"
#include "app/framework/web/WyxKibWebViewController.h"
#include "app/session/UserDefault.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/ApplicationNotifications.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"
#include "platform/ui/WebImageManager.h"
#include "platform/ui/Window.h"
#include "tests/app/support/GatewayFixture.h"

using nlohmann::json;

namespace {

constexpr const char* kBanners = "kib.v2.operation.get_home_operationvolist";
constexpr const char* kHelp = "kib.v2.operation.getindexadlistbytype";
constexpr const char* kUser = "10001";

// The home page with the router's part recorded: which link it was handed, and how many
// analytics events had been logged by then.
class RecordingHomePage : public WyxRevHomePageViewController {
  public:
    // The base method is not called, so a routed link is only noted and the navigation stack stays
    // as it was. A missing operation or link is recorded as "(none)", and a link that is not text
    // as an empty string.
    void handleJumpWith(const std::shared_ptr<ZoneOperation>& operation) override {
        const auto& link = operation ? operation->link() : nullptr;
        routed.push_back(link ? platform::Json::text(link->linkUrl()).value_or("") : "(none)");
        eventsWhenRouted = platform::AnalyticsClient::shared().events().size();
    }
    std::vector<std::string> routed;
    std::size_t eventsWhenRouted = 0;
};

// Supplies a signed-in user, the named pictures and default answers for both services. A test that
// needs other answers must set them before showPage(), because the page asks for them while it is
// being shown.
class WyxRevHomePageTest : public gateway::test::GatewayFixture {
  protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        startSignedIn(kUser);
        for (const char* name : {"helper", "Scan code", "Study yard"})
            platform::Image::registerNamedImage(name, {20, 20});
        // Two sets of four help pictures, one for each screen height that the help test tries.
        for (int i = 1; i <= 4; ++i) {
            for (const char* set : {"helper_640-1136-", "helper_640-960-"})
                platform::Image::registerNamedImage(set + std::to_string(i), {320, 568});
        }
        gateway().answers().set(
            kBanners, demo::ServiceAnswer::withPayload(
                          json::array({banner("b1", "kib://jump?id=1"),
                                       banner("b2", "kib%3A%2F%2Fjump%3Fname%3D%E5%AD%A6")})));
        setHelp(json::array());
    }
    void TearDown() override {
        window.reset();
        page.reset();
        GatewayFixture::TearDown();
    }

    json banner(const std::string& id, const std::string& link) {
        return {{"id", id},        {"resourceId", id}, {"imgUrl", picture(id + ".png")},
                {"linkUrl", link}, {"adType", 1},      {"useMethod", 0},
                {"orderIndex", 1}};
    }
    std::string picture(const std::string& name) {
        return platform::Settings::shared().string("resourceProxy.address") + "/home/file/" + name;
    }
    void setHelp(json items) {
        gateway().answers().set(kHelp, demo::ServiceAnswer::withPayload(std::move(items)));
    }
    // Builds the server's list with a single item in it. isOpen switches the item on with 1 and
    // off with 0.
    static json helpItem(long long isOpen, const std::string& link, const std::string& img = "") {
        return json::array(
            {{{"id", "n1"}, {"isOpen", isOpen}, {"linkUrl", link}, {"imgUrl", img}}});
    }

    // May be called several times in one test: each call replaces the page, its navigation
    // controller and the window. advance() lets the page's requests be answered before the checks
    // begin.
    void showPage() {
        page = platform::make<RecordingHomePage>();
        nav = platform::make<JixNavigationController>(page);
        window = std::make_shared<platform::Window>();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        advance();
    }
    std::size_t callsOf(const char* service) {
        return gateway().recorder().callsOf(service).size();
    }
    // Null stands for both a missing bar item and a custom view that is no button.
    std::shared_ptr<platform::Button> helpButton() {
        auto item = page->navigationItem().leftBarButtonItem();
        return item ? std::dynamic_pointer_cast<platform::Button>(item->customView()) : nullptr;
    }
    static std::string imageNameOf(const platform::Button& button) {
        auto image = button.imageForState(platform::control_state::Normal);
        return image ? image->name() : "(none)";
    }
    // Only posts the notification. The caller has to advance() afterwards for any requests it sets
    // off to be counted.
    static void foreground() {
        platform::NotificationCenter::defaultCenter().post(
            platform::UIApplicationWillEnterForegroundNotification);
    }

    platform::Driver driver;
    std::shared_ptr<RecordingHomePage> page;
    std::shared_ptr<JixNavigationController> nav;
    std::shared_ptr<platform::Window> window;
};

TEST_F(WyxRevHomePageTest, ShowsTheBarThePortalTheBannerAndTheHomeWebPage) {
    showPage();
    EXPECT_EQ(page->navigationItem().title(), "岚桥学苑");
    auto scan = page->navigationItem().rightBarButtonItem();
    ASSERT_TRUE(scan);
    auto scanButton = std::dynamic_pointer_cast<platform::Button>(scan->customView());
    ASSERT_TRUE(scanButton);
    EXPECT_EQ(imageNameOf(*scanButton), "Scan code");
    // The portal is found by its text, the same text that the last test taps.
    EXPECT_TRUE(driver.findText("学苑"));
    EXPECT_EQ(page->webView()->URL(), platform::Settings::shared().string("community.address") +
                                          "/kib/operation/common/home_jiu");
    EXPECT_EQ(page->webView()->scrollView()->bounces(), false);
    ASSERT_EQ(page->photos().size(), 2u);
    // The page and its banner view must hold the same list, so that an index reported by the
    // banner picks the right entry on the page.
    EXPECT_EQ(page->adView()->photos(), page->photos());
    EXPECT_EQ(platform::Json::text(page->photos()[1]->imgUrl()), picture("b2.png"));
    const auto banner = gateway().recorder().callsOf(kBanners).back();
    EXPECT_EQ(banner.bodyJson, json::array({kUser}));
    const auto help = gateway().recorder().callsOf(kHelp).back();
    EXPECT_EQ(help.bodyJson, json::array({kUser, 2}));
}

TEST_F(WyxRevHomePageTest, FailingBannerRequestsAreTriedThreeMoreTimesUntilTheNextReturn) {
    // The failure is set before the page exists, so its very first request already fails. One
    // request and three retries make four.
    gateway().answers().set(kBanners, demo::ServiceAnswer::failure(500, "down"));
    showPage();
    EXPECT_EQ(callsOf(kBanners), 4u);
    // The count is shared: a second home page gets no retries of its own.
    auto second = platform::make<WyxRevHomePageViewController>();
    advance();
    // The shared allowance is used up, so the second page adds its first request and nothing more:
    // 4 + 1 = 5.
    EXPECT_EQ(callsOf(kBanners), 5u);
    // The second page is released before the app returns, so the calls counted next come from the
    // page on screen alone.
    second.reset();

    foreground();
    advance();
    // Coming back to the foreground clears the count, which allows one request and three retries
    // again: 5 + 4 = 9. Without the reset it would stop at 6.
    EXPECT_EQ(callsOf(kBanners), 9u);
    EXPECT_EQ(WyxRevHomePageViewController::bannerRetryCount(), 3u);

    // Another page over the home page: the return refreshes nothing.
    nav->pushViewController(std::make_shared<platform::ViewController>(), false);
    advance();
    // The number of help calls is noted before the return, so the check is for no new call and
    // does not depend on how many were made earlier.
    const auto helpCalls = callsOf(kHelp);
    foreground();
    advance();
    EXPECT_EQ(callsOf(kBanners), 9u);
    EXPECT_EQ(callsOf(kHelp), helpCalls);
}

TEST_F(WyxRevHomePageTest, TheHelpButtonFollowsTheServersItem) {
    struct Case {
        const char* what;
        std::optional<json> answer;  // none: the request fails
        std::string image;
    };
    // An empty list, an item that is switched off and a failed request are different answers, but
    // each leaves the built-in picture on the button. The switched-off item carries a link, so its
    // presence alone is not enough.
    const Case cases[] = {
        {"empty list", json::array(), "helper"},
        {"switched off", helpItem(0, "http://help.example/"), "helper"},
        {"failed", std::nullopt, "helper"},
    };
    for (const auto& c : cases) {
        if (c.answer) {
            setHelp(*c.answer);
        } else {
            gateway().answers().set(kHelp, demo::ServiceAnswer::failure(500, "down"));
        }
        showPage();
        auto button = helpButton();
        ASSERT_TRUE(button) << c.what;
        EXPECT_EQ(imageNameOf(*button), c.image) << c.what;
        // The button takes the size of its picture, which the fixture registered as 20 by 20.
        EXPECT_EQ(button->frame().size, (platform::Size{20, 20})) << c.what;
    }
}

TEST_F(WyxRevHomePageTest, ASwitchedOnHelpButtonLoadsItsPictureUnderTheShortKey) {
    const std::string address = picture("help-button.png");
    setHelp(helpItem(1, "http://help.example/", address));
    showPage();
    ASSERT_TRUE(helpButton());
    // The banner's pictures load beside it, in whatever order the answers come.
    const auto& keys = platform::WebImageManager::sharedManager().loadKeys();
    // The file name "help-button.png" is exactly 15 characters long, so here the short key is the
    // bare name.
    const std::string shortKey = address.substr(address.size() - 15);
    EXPECT_NE(std::find(keys.begin(), keys.end(), shortKey), keys.end());
    // The full address must be absent as well: finding the short key alone would not rule out a
    // second load under the long one.
    EXPECT_EQ(std::find(keys.begin(), keys.end(), address), keys.end());
}

TEST_F(WyxRevHomePageTest, TheBuiltInHelpPicturesSuitTheScreenHeight) {
    struct Case {
        double height;
        const char* firstName;
        const char* lastName;
    };
    const Case cases[] = {{480, "helper_640-960-1", "helper_640-960-4"},
                          {568, "helper_640-1136-1", "helper_640-1136-4"}};
    for (const auto& c : cases) {
        // The screen height is set before the page is built, so whatever the page reads from the
        // screen, early or at the click, fits the case.
        platform::Screen::mainScreen().setBounds({0, 0, 320, c.height});
        showPage();
        // The fixture's help list is empty, so the click has no link to open and brings up the
        // built-in guide instead.
        page->helperBtnClicked();
        advance();
        std::shared_ptr<WyxGuideView> guide;
        // The guide is looked for among the window's subviews, since it lies over the whole window
        // and not inside the page. Each case has a new window, so a guide from the case before
        // cannot be found here.
        for (const auto& view : window->subviews()) {
            if (auto g = std::dynamic_pointer_cast<WyxGuideView>(view)) guide = g;
        }
        ASSERT_TRUE(guide) << c.height;
        EXPECT_TRUE(guide->enterBtn()->isHidden());
        std::vector<std::string> names;
        for (const auto& view : guide->scrollView()->subviews()) {
            auto image = std::dynamic_pointer_cast<platform::ImageView>(view);
            // Other subviews and image views without a picture are passed over, which leaves the
            // guide's pictures in their order.
            if (image && image->image()) names.push_back(image->image()->name());
        }
        ASSERT_EQ(names.size(), 4u) << c.height;
        EXPECT_EQ(names.front(), c.firstName);
        EXPECT_EQ(names.back(), c.lastName);
    }
}

TEST_F(WyxRevHomePageTest, ASwitchedOnHelpLinkOpensByItsKind) {
    struct Case {
        std::string link;
        std::string pushedAddress;  // empty: nothing pushed
        std::vector<std::string> routed;
        bool error;
    };
    const Case cases[] = {
        {"www.help.example/guide", "www.help.example/guide", {}, false},
        {"http://help.example/guide", "http://help.example/guide", {}, false},
        {"kib://jump?id=%E5%AD%A6", "", {"kib://jump?id=%E5%AD%A6"}, false},
        {"ftp://help.example/", "", {}, true},
    };
    for (const auto& c : cases) {
        setHelp(helpItem(1, c.link, picture("h.png")));
        showPage();
        page->helperBtnClicked();
        advance();
        // Null when the home page is still on top or something other than a web page was pushed.
        // The comparison then uses an empty address, which is what the last two rows expect.
        auto* web = dynamic_cast<WyxKibWebViewController*>(nav->topViewController());
        EXPECT_EQ(web ? web->urlString() : "", c.pushedAddress) << c.link;
        if (web) EXPECT_TRUE(web->hidesBottomBarWhenPushed());
        EXPECT_EQ(page->routed, c.routed) << c.link;
        auto* overlay = platform::StatusOverlay::current();
        const auto* last = overlay ? overlay->last() : nullptr;
        EXPECT_EQ(last && last->text == "跳转出错了，请联系管理员", c.error) << c.link;
    }
}

TEST_F(WyxRevHomePageTest, WebLinksLoadInPlaceAndAppLinksGoToTheRouterDecoded) {
    struct Case {
        std::string address;
        platform::WKNavigationActionPolicy policy;
        std::vector<std::string> routed;
    };
    // Web addresses are allowed to load in place and nothing is routed. All others are cancelled,
    // but only a "kib" link that decodes reaches the router: "%E5" alone is the first byte of a
    // three-byte UTF-8 character, so the last row is cancelled and dropped.
    const Case cases[] = {
        {"http://127.0.0.7/news", platform::WKNavigationActionPolicy::Allow, {}},
        {"https://127.0.0.7/news", platform::WKNavigationActionPolicy::Allow, {}},
        {"kib://jump?id='inner'&name=%E5%AD%A6%E8%8B%91",
         platform::WKNavigationActionPolicy::Cancel,
         {"kib://jump?id='inner'&name=学苑"}},
        {"tel:12345", platform::WKNavigationActionPolicy::Cancel, {}},
        {"kib://jump?name=%E5", platform::WKNavigationActionPolicy::Cancel, {}},
    };
    showPage();
    for (const auto& c : cases) {
        // One page serves all the cases, so links routed by the case before must be cleared.
        page->routed.clear();
        platform::WKNavigationAction action;
        action.request.URL = c.address;
        // Starts empty, so a decision handler that is not called fails the comparison instead of
        // passing by chance.
        std::optional<platform::WKNavigationActionPolicy> decided;
        page->webView_decidePolicyForNavigationAction(
            *page->webView(), action,
            [&decided](platform::WKNavigationActionPolicy policy) { decided = policy; });
        EXPECT_EQ(decided, c.policy) << c.address;
        EXPECT_EQ(page->routed, c.routed) << c.address;
    }
}

TEST_F(WyxRevHomePageTest, ATappedBannerIsCountedThenOpensItsDecodedLink) {
    showPage();
    // Calls the banner's block directly with index 1, the entry whose link is encoded, so the
    // routed text proves the decoding.
    page->adView()->selectBlock()(1);
    ASSERT_EQ(page->routed, std::vector<std::string>{"kib://jump?name=学"});
    const auto events = platform::AnalyticsClient::shared().eventsNamed("iOS_Banner");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].label, "首页轮播图");
    // The number of events seen at routing time equals the final number, so the tap was logged
    // before the link was opened and nothing was logged after it.
    EXPECT_EQ(page->eventsWhenRouted, platform::AnalyticsClient::shared().events().size());
}

TEST_F(WyxRevHomePageTest, ThePortalButtonOpensTheClassHome) {
    showPage();
    ASSERT_TRUE(driver.tap("学苑").ok);
    advance();
    auto* opened = nav->topViewController();
    // The opened page is identified by the class name in its registry record, so this test does
    // not depend on that page's C++ type.
    const auto* record = KibPageRegistry::shared().recordOf(opened);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->className, "WyxRevClassHomeViewController");
    EXPECT_TRUE(opened->hidesBottomBarWhenPushed());
}

}  // namespace
