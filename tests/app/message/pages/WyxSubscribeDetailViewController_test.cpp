// The article page on the demo: the page built from the template, its navigation rules,
// praise from inside the page, collecting, comments on the page and in the list, and sharing
// and downloading the attachment.
#include "app/message/pages/WyxSubscribeDetailViewController.h"
#include "app/composer/model/KibAttachment.h"
#include "app/message/article/WyxSubscribeArticleHtml.h"
#include "app/message/model/KibShareModel.h"
#include "app/message/model/WyxSubscription.h"
#include "app/message/pages/WyxSubscribeCommentListController.h"
#include "app/message/views/WyxDrawerShareView.h"
#include "app/message/views/WyxSubscribeDetailBottomView.h"
#include "app/message/views/WyxSubscribeDetailCommentView.h"
#include "app/message/views/WyxSubscribeDetailTitleView.h"
#include "app/message/views/WyxTitleWebView.h"
#include "app/session/cookies/KibLoginCookies.h"
#include "app/session/files/KibFileManager.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Settings.h"
#include "platform/services/MessengerClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/web/WebAddress.h"
#include "tests/app/message/pages/MessagePageFixture.h"

namespace message::test {
namespace {

using demo::ServiceAnswer;
using Effect = WyxSubscribeArticleHtml::Effect;
using Type = platform::WebViewNavigationType;

// The navigation type is weighed before the address, so one address can have two effects:
// "wyx:PraiseBtnClicked" praises when it arrives as Other but does nothing as a clicked link. The
// command is matched with its case, so "wyx:praiseBtnClicked" is an ordinary load. An address with
// no rule of its own, such as "mailto:a@b", is dropped for a clicked link but loaded for a
// submitted form.
TEST(WyxSubscribeArticleHtml, ANavigationActsByItsTypeAndAddress) {
    const struct {
        Type type;
        const char* address;
        Effect effect;
    } cases[] = {
        {Type::Other, "wyx:PraiseBtnClicked", Effect::Praise},
        {Type::Other, "wyx:CollectBtnClicked", Effect::Nothing},
        {Type::Other, "wyx:praiseBtnClicked", Effect::Load},
        {Type::Other, "http://127.0.0.7/a", Effect::Load},
        {Type::LinkClicked, "tel:10086", Effect::Phone},
        {Type::LinkClicked, "http://127.0.0.7/a", Effect::WebPage},
        {Type::LinkClicked, "https://127.0.0.7/a", Effect::WebPage},
        {Type::LinkClicked, "URL:x", Effect::WebPage},
        {Type::LinkClicked, "kib://jump?id='inner'", Effect::AppLink},
        {Type::LinkClicked, "mailto:a@b", Effect::Nothing},
        {Type::LinkClicked, "wyx:PraiseBtnClicked", Effect::Nothing},
        {Type::FormSubmitted, "mailto:a@b", Effect::Load},
        {Type::BackForward, "http://x", Effect::Load},
        {Type::Reload, "http://x", Effect::Load},
        {Type::FormResubmitted, "http://x", Effect::Load},
    };
    // All the cases share one expectation, so the type and address are printed to show which row
    // failed.
    for (const auto& c : cases) {
        EXPECT_EQ(WyxSubscribeArticleHtml::effectOf(c.type, c.address), c.effect)
            << static_cast<int>(c.type) << " " << c.address;
    }
}

// An address passes in one of two ways: by a web scheme, or as a file inside the template's
// folder. The assertion on the folder must come before the dereferences below, because reading an
// empty optional is undefined.
TEST(WyxSubscribeArticleHtml, OnlyWebAddressesAndTheTemplatesFolderLoadAfterTheFirstPage) {
    platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
    const auto folder = WyxSubscribeArticleHtml::bundleFolder();
    ASSERT_TRUE(folder);
    const auto inside = platform::WebAddress::fileURL(*folder / "subscribe_praise@2x.png");
    // This file is also under the resource root but not in the template's folder, so being a
    // bundled resource is not enough to be loaded.
    const auto outside =
        platform::WebAddress::fileURL(platform::ProgramTree::path("/resources/Info.json"));
    EXPECT_TRUE(WyxSubscribeArticleHtml::mayLoad("http://127.0.0.12/", folder));
    EXPECT_TRUE(WyxSubscribeArticleHtml::mayLoad("https://127.0.0.12/", folder));
    EXPECT_TRUE(WyxSubscribeArticleHtml::mayLoad(inside, folder));
    EXPECT_FALSE(WyxSubscribeArticleHtml::mayLoad(outside, folder));
    EXPECT_FALSE(WyxSubscribeArticleHtml::mayLoad("about:blank", folder));
    EXPECT_FALSE(WyxSubscribeArticleHtml::mayLoad("javascript:alert(1)", folder));
    // With no folder there is nothing to compare a file with, so the address accepted above is now
    // refused.
    EXPECT_FALSE(WyxSubscribeArticleHtml::mayLoad(inside, std::nullopt));
}

// The three values go into the "%@" marks from left to right, and the result is not treated as a
// general format string. The percent signs of "100%" and "50%" come through untouched, which lets
// the template carry ordinary CSS.
TEST(WyxSubscribeArticleHtml, TheTemplateGetsItsThreeMarksInOrderAndKeepsEveryOtherPercent) {
    // Four marks for three values: the last one must stay in the text as it is.
    const std::string format = "<div style=\"width:100%\">%@|%@|%@|%@ 50%</div>";
    EXPECT_EQ(WyxSubscribeArticleHtml::filledTemplate(format, "1", "img", "2"),
              "<div style=\"width:100%\">1|img|2|%@ 50%</div>");
    // With fewer marks than values the spare values are dropped, so "b" and "c" leave no trace.
    EXPECT_EQ(WyxSubscribeArticleHtml::filledTemplate("%@ only", "a", "b", "c"), "a only");
    WyxSubscription bare;
    bare.setArticleContent("<p>x</p>");
    const std::string plainHead = WyxSubscribeArticleHtml::headOf("默认");
    // The style in the head limits images to the page width, so it must be present even when the
    // article brings nothing but its content.
    EXPECT_EQ(plainHead,
              "<head><title>默认</title><style>img{max-width:305px !important; "
              "height:auto;}</style></head>");
    // The page is the head, the content and the filled template, in that order. Counts that were
    // not set are written as 0, and an article not yet voted for gets the plain praise image.
    EXPECT_EQ(WyxSubscribeArticleHtml::pageOf(bare, "%@/%@/%@", "默认"),
              plainHead + "<p>x</p>0/subscribe_praise@2x.png/0");
    WyxSubscription counted;
    counted.setClickAmount(356);
    counted.setVoteCount(12);
    counted.setVoted(true);
    counted.setArticleTitle("计划 <一> & 附件");
    // The marks take the click amount, the image and the vote count in that order, here 356 and
    // 12. The voted flag picks the pressed image, so swapping two arguments would show up in this
    // text.
    EXPECT_EQ(WyxSubscribeArticleHtml::pageOf(counted, "%@/%@/%@", "默认"),
              WyxSubscribeArticleHtml::headOf("计划 <一> & 附件") +
                  "356/subscribe_praise_press@2x.png/12");
    // The title is escaped for HTML on its way into the head. Otherwise the angle brackets in a
    // title would be read as markup.
    EXPECT_NE(WyxSubscribeArticleHtml::headOf("计划 <一> & 附件")
                  .find("<title>计划 &lt;一&gt; &amp; 附件</title>"),
              std::string::npos);
    // Without a template: head and content alone.
    EXPECT_EQ(WyxSubscribeArticleHtml::pageOf(bare, std::nullopt, "默认"), plainHead + "<p>x</p>");
}

TEST(WyxSubscribeDetailBottomView, TheDraftAndTheCountReadAsTheBarShowsThem) {
    // The draft is cut after seven UTF-16 units, where an emoji counts as two. Five digits and an
    // emoji make seven and fit whole; six digits and an emoji make eight, and a cut at seven would
    // halve the emoji, so it is left out and "..." follows the digits. The literals with a digit
    // after the emoji are written in two pieces because a hex escape would otherwise swallow that
    // digit.
    const struct {
        const char* text;
        const char* title;
    } drafts[] = {
        {"", " 请输入评论内容"},
        {"1234567", "  [草稿]1234567"},
        {"12345678", "  [草稿]1234567..."},
        {"七个字的评论呀", "  [草稿]七个字的评论呀"},
        // A pair at the cut stays whole (left out), never split.
        {"12345\xF0\x9F\x98\x80", "  [草稿]12345\xF0\x9F\x98\x80"},
        {"123456\xF0\x9F\x98\x80", "  [草稿]123456..."},
        {"12345\xF0\x9F\x98\x80"
         "7",
         "  [草稿]12345\xF0\x9F\x98\x80..."},
        {"123456\xF0\x9F\x98\x80"
         "8",
         "  [草稿]123456..."},
    };
    for (const auto& d : drafts) {
        EXPECT_EQ(WyxSubscribeDetailBottomView::commentTitle(d.text), d.title) << d.text;
    }
    // The count arrives as raw JSON, so null is possible. Null and negative numbers both read as
    // 0, and the leading space belongs to the title.
    const struct {
        nlohmann::json count;
        const char* title;
    } counts[] = {{0, " 0"}, {-3, " 0"}, {nullptr, " 0"}, {1, " 1"}, {27, " 27"}};
    for (const auto& c : counts) {
        EXPECT_EQ(WyxSubscribeDetailBottomView::countTitle(c.count), c.title) << c.count;
    }
}

// The key's name decides the edit: "delete" removes from the end, while an emoji's name is
// appended as text. Deleting works on characters and not on emoji names, so "[微笑]" loses just its
// closing bracket.
TEST(WyxSubscribeDetailCommentView, TheEmojiDeleteKeyTakesOneCharacterAndNeverHalfAPair) {
    using V = WyxSubscribeDetailCommentView;
    EXPECT_EQ(V::textAfterEmojiKey("", "delete"), "");
    EXPECT_EQ(V::textAfterEmojiKey("好[微笑]", "delete"), "好[微笑");
    // This emoji is two UTF-16 units, and both must go in one press or an invalid half would
    // remain in the text.
    EXPECT_EQ(V::textAfterEmojiKey("a\xF0\x9F\x98\x80", "delete"), "a");
    EXPECT_EQ(V::textAfterEmojiKey("好", "[微笑]"), "好[微笑]");
}

// Base for the page tests: it prepares the login cookie, opens articles by id and records what the
// page reports to its opener.
class WyxSubscribeDetailTest : public MessagePageFixture {
  protected:
    static constexpr const char* kCollect = "kib.subscribe.collect_on_date";
    static constexpr const char* kPraise = "kib.subscribe.vote_on_date";

    void SetUp() override {
        MessagePageFixture::SetUp();
        platform::Settings::shared().set("web.cookieHosts", R"(["127.0.0.7"])");
        platform::net::Cookie login;
        login.name = "JSESSIONID";
        login.value = "demo-login";
        login.domain = "127.0.0.2";
        KibLoginCookies::store({login}, "http://127.0.0.2/external-session/60001");
    }
    // The messenger clients are shared by the whole process. A test that marks one as installed
    // would change the next test unless the mark is taken back here.
    void TearDown() override {
        for (auto* client :
             {&platform::MessengerClient::wechat(), &platform::MessengerClient::corvin()}) {
            client->setInstalled(false);
        }
        MessagePageFixture::TearDown();
    }
    // Collects the callbacks of one page: each praise state in order, and the number of comments.
    struct Told {
        std::vector<bool> praised;
        int commented = 0;
    };
    // The callbacks keep the raw pointer, so the caller's Told must outlive the page; the tests
    // declare it before the page for that reason. Callbacks and article id are set before the
    // push, so they are in place when the page appears. With a null pointer the page runs without
    // an opener to tell.
    std::shared_ptr<WyxSubscribeDetailViewController> open(const std::string& id, Told* told) {
        auto page = platform::make<WyxSubscribeDetailViewController>();
        if (told) {
            page->setPraise(
                [told](platform::IndexPath, bool state) { told->praised.push_back(state); });
            page->setComment([told](platform::IndexPath) { ++told->commented; });
        }
        page->setArticleId(id);
        push(page);
        advance(2);
        return page;
    }
    // Reads the state of the loaded document, which shows what the script in the page really did
    // and not just what the model holds.
    static std::string eval(WyxSubscribeDetailViewController& page, const std::string& script) {
        return page.webView()->stringByEvaluatingJavaScriptFromString(script);
    }
    // Looks at the first request of the web view, the one that opens the article. An empty result
    // means that nothing was sent or that the request had no Cookie header.
    std::optional<std::string> cookieSent(WyxSubscribeDetailViewController& page) {
        const auto& sent = page.webView()->sentRequests();
        if (sent.empty()) return std::nullopt;
        return sent.front().allHTTPHeaderFields.find("Cookie");
    }
    ::testing::AssertionResult tapShare() {
        // A missing button and a failed tap give different messages, so a failure in the caller
        // tells which of the two happened.
        auto share = driver.findIdentifier("shareBtn");
        if (!share) return ::testing::AssertionFailure() << "no share button";
        const auto result = driver.tapView(share);
        advance();
        if (result.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << result.message;
    }
};

// Article a9001 has counts, a title and an attachment, a9002 has no counts, and a9301 has no
// title. Together they cover the values and their defaults.
TEST_F(WyxSubscribeDetailTest, TheTemplateShowsTheCountsAndThePageGlobalsFillTheShareModel) {
    auto page = open("a9001", nullptr);
    EXPECT_TRUE(shows("阅读 356")) << screen();
    EXPECT_EQ(eval(*page, "document.getElementById('praiseCount').textContent"), "12");
    EXPECT_EQ(page->navigationItem().title(), "2027年度培训计划发布");
    ASSERT_TRUE(page->shareModel());
    EXPECT_EQ(page->shareModel()->fileName(), "plan.pdf");
    // The title view starts exactly its own height above the top edge, so it sits over the article
    // without covering it.
    EXPECT_EQ(page->titleView()->frame().minY(), -page->titleViewHeight());
    EXPECT_EQ(page->bottomView()->commentCountBtn()->currentTitle(), " 2");
    // Without counts: 0 in both places, and the default title.
    auto bare = open("a9002", nullptr);
    EXPECT_TRUE(shows("阅读 0")) << screen();
    EXPECT_EQ(eval(*bare, "document.getElementById('praiseCount').textContent"), "0");
    EXPECT_EQ(bare->navigationItem().title(), "澄川研修院");
    // The web title is the article's, or the default one: never the template's local address.
    EXPECT_EQ(page->webView()->screenLines().front(), "[web] 2027年度培训计划发布");
    EXPECT_EQ(bare->webView()->screenLines().front(), "[web] 新学期选课指南");
    auto untitled = open("a9301", nullptr);
    EXPECT_TRUE(shows("本文没有标题。")) << screen();
    EXPECT_EQ(untitled->webView()->screenLines().front(), "[web] 澄川研修院");
    EXPECT_EQ(untitled->navigationItem().title(), "澄川研修院");
}

TEST_F(WyxSubscribeDetailTest, OnlyALinkArticleOnACookieHostGetsTheLoginCookies) {
    auto community = open("a9201", nullptr);
    const auto sent = cookieSent(*community);
    ASSERT_TRUE(sent);
    EXPECT_NE(sent->find("JSESSIONID=demo-login"), std::string::npos);
    auto portal = open("a9202", nullptr);
    // A missing header is turned into an empty string, so the check passes both without a Cookie
    // header and with one that lacks the login cookie.
    EXPECT_FALSE(cookieSent(*portal).value_or("").find("JSESSIONID") != std::string::npos);
}

// The tap on the image travels through the page's own navigation to the praise service, and the
// answer comes back as a changed document, a call to the opener and an overlay.
TEST_F(WyxSubscribeDetailTest, APraiseFromThePageImageChangesThePageAndTellsTheOpener) {
    Told told;
    auto page = open("a9001", &told);
    ASSERT_TRUE(page->webView()->tapElement("赞").ok);
    advance();
    EXPECT_EQ(callsOf(kPraise), 1u);
    EXPECT_EQ(told.praised, std::vector<bool>{true});
    // The count in the document goes from 12 to 13 without the article being opened again.
    EXPECT_EQ(eval(*page, "document.getElementById('praiseCount').textContent"), "13");
    EXPECT_NE(eval(*page, "document.getElementById('praiseImg').getAttribute('src')").find("press"),
              std::string::npos);
    EXPECT_EQ(overlays().back(), "success 点赞成功");
    // The page's collect message does nothing.
    const auto calls = gateway().recorder().calls().size();
    // The delegate method is called directly because the template has no element to tap for this
    // message. It must refuse the navigation, and the number of recorded calls must stay the same.
    EXPECT_FALSE(page->webView_shouldStartLoadWithRequest(
        *page->webView(), platform::URLRequest::requestWithURL("wyx:CollectBtnClicked"),
        Type::Other));
    advance();
    EXPECT_EQ(gateway().recorder().calls().size(), calls);
}

TEST_F(WyxSubscribeDetailTest, APraiseAnsweredFalseChangesNothing) {
    // The service call itself succeeds here, but its payload is false. That has to be handled as a
    // refusal, leaving the model, the page and the opener as they were.
    gateway().answers().set(kPraise, ServiceAnswer::withPayload(false));
    Told told;
    auto page = open("a9001", &told);
    ASSERT_TRUE(page->webView()->tapElement("赞").ok);
    advance();
    EXPECT_EQ(overlays().back(), "error 失败");
    EXPECT_TRUE(told.praised.empty());
    EXPECT_EQ(eval(*page, "document.getElementById('praiseCount').textContent"), "12");
    EXPECT_FALSE(page->subscription()->voted());
}

// The button is switched before the answer arrives, so each kind of failure has to switch it back.
// The model must not move at all: collected stays false and the count stays 3.
TEST_F(WyxSubscribeDetailTest, ACollectAnsweredFalseIsAFailureAndTheButtonGoesBack) {
    for (const auto& answer :
         {ServiceAnswer::withPayload(false), ServiceAnswer::failure(96000, "收藏出错")}) {
        gateway().answers().set(kCollect, answer);
        auto page = open("a9001", nullptr);
        auto button = page->bottomView()->collectBtn();
        ASSERT_TRUE(driver.tapView(button).ok);
        EXPECT_TRUE(button->isSelected());  // at once, before the answer
        advance();
        EXPECT_FALSE(button->isSelected());
        EXPECT_FALSE(page->subscription()->collected());
        EXPECT_EQ(platform::Json::integer(page->subscription()->collectCount()), 3);
    }
    // The overlays are in the order of the loop. A false payload has no message of its own and
    // gets the general text, while a failure shows the text it came with.
    EXPECT_EQ(overlays()[overlays().size() - 2], "error 失败");
    EXPECT_EQ(overlays().back(), "error 收藏出错");
    // Removing the prepared answer gives the service back to the demo, so the next collect can
    // succeed.
    gateway().answers().remove(kCollect);
    auto page = open("a9001", nullptr);
    ASSERT_TRUE(driver.tapView(page->bottomView()->collectBtn()).ok);
    // A second tap while the first runs does nothing.
    ASSERT_TRUE(driver.tapView(page->bottomView()->collectBtn()).ok);
    advance();
    // Two calls come from the loop and one from the double tap; a fourth would mean that the
    // second tap had been sent.
    EXPECT_EQ(callsOf(kCollect), 3u);
    EXPECT_TRUE(page->bottomView()->collectBtn()->isSelected());
    EXPECT_TRUE(page->subscription()->collected());
}

// The bar shows 2 comments at first. The one sent from the page makes it 3 and the one sent from
// the list makes it 4, with the opener told once for each.
TEST_F(WyxSubscribeDetailTest, ACommentOnThePageAndOneInTheListEachRaiseTheCountAndTellTheOpener) {
    Told told;
    auto page = open("a9001", &told);
    auto& bar = *page->commentView();
    bar.fireBtnCliked();
    EXPECT_EQ(overlays().back(), "error 评论不能为空");
    bar.textField()->setText("很好的计划");
    // A line break sends.
    EXPECT_FALSE(bar.textField(*bar.textField(), {0, 0}, "\n"));
    advance();
    EXPECT_EQ(overlays().back(), "success 评论成功");
    EXPECT_EQ(told.commented, 1);
    EXPECT_EQ(page->bottomView()->commentCountBtn()->currentTitle(), " 3");
    EXPECT_EQ(bar.textField()->text(), "");

    ASSERT_TRUE(driver.tapView(page->bottomView()->commentCountBtn()).ok);
    advance();
    // The cast doubles as a check that the tap on the count really opened the list; the assertion
    // below must precede any use of the pointer.
    auto* list = dynamic_cast<WyxSubscribeCommentListController*>(top());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->topics().size(), 3u);  // the demo's two and the one just written
    EXPECT_TRUE(shows("1楼")) << screen();
    // Only an empty text is turned away: three spaces are sent as a comment and become the fourth
    // floor.
    list->commentView()->textField()->setText("   ");
    list->commentView()->fireBtnCliked();
    advance();
    ASSERT_EQ(list->topics().size(), 4u);
    EXPECT_TRUE(shows("4楼")) << screen();
    EXPECT_TRUE(shows("刚刚")) << screen();
    // The list has no callback set by this test, so its comment reaches the opener and the bar
    // through the article page beneath it.
    EXPECT_EQ(told.commented, 2);
    EXPECT_EQ(page->bottomView()->commentCountBtn()->currentTitle(), " 4");
}

// The caption "下载" has to be tapped twice, with time between the taps for the next view to appear.
// The longer wait afterwards leaves room for the transfer to finish.
TEST_F(WyxSubscribeDetailTest, TheAttachmentDownloadsOnceAndIsThenShownAsDownloaded) {
    auto page = open("a9001", nullptr);
    ASSERT_TRUE(tapShare());
    ASSERT_TRUE(tap("下载"));
    advance();
    ASSERT_TRUE(tap("下载"));
    advance(2);
    EXPECT_EQ(overlays().back(), "success 已下载");
    // The stored file is found again from the resource id and the file name alone. Both are part
    // of the name on disk, so changing either would make a downloaded file look absent.
    KibAttachment kept;
    kept.setResourceId("subscribe");
    kept.setFileName("plan.pdf");
    const auto path = KibFileManager::sharedInstence()->pathForFile(kept);
    ASSERT_TRUE(path);
    EXPECT_NE(path->find("subscribe_|_|_plan.pdf"), std::string::npos) << *path;
    // The drawer is opened afresh so that its caption reflects the stored file. Tapping it now
    // points to the downloads page.
    ASSERT_TRUE(tapShare());
    ASSERT_TRUE(tap("已下载"));
    EXPECT_EQ(overlays().back(), "info 请到[我的->我的下载]中查看");
}

TEST_F(WyxSubscribeDetailTest,
       SharingSendsTheArticleAndReportsItAtOnceAndAMissingMessengerOnlyAlerts) {
    auto& wechat = platform::MessengerClient::wechat();
    // Registering the app does not install the messenger, so the first share still meets a device
    // without it.
    ASSERT_TRUE(wechat.registerApp("wx1234"));
    auto page = open("a9001", nullptr);
    ASSERT_TRUE(tapShare());
    ASSERT_TRUE(tap("微信"));
    // The conditional avoids a null alert: if none is shown, the comparison fails with an empty
    // title instead of crashing.
    EXPECT_EQ(driver.topAlert() ? driver.topAlert()->alertTitle() : "", "你的设备目前没有安装微信");
    EXPECT_EQ(callsOf("kib.subscribe.transpond_article"), 0u);
    // The alert has to be dismissed before the share button is tapped again.
    driver.tap("取消");
    advance();
    wechat.setInstalled(true);
    ASSERT_TRUE(tapShare());
    ASSERT_TRUE(tap("微信朋友圈"));
    ASSERT_FALSE(wechat.sentRequests().empty());
    const auto& sent = wechat.sentRequests().back();
    EXPECT_EQ(sent.scene, 1);
    EXPECT_EQ(sent.message.title, "2027年度培训计划发布");
    EXPECT_EQ(sent.message.description, "培训中心通知");
    EXPECT_NE(sent.message.webpageUrl.find("/kib/app/article/a9001"), std::string::npos);
    // There is no wait between the tap and this check, so the report does not depend on an answer
    // from the messenger. The failed attempt before it added nothing, which is why the total is 1.
    EXPECT_EQ(callsOf("kib.subscribe.transpond_article"), 1u);
    // A checked article opens no drawer.
    auto checked = open("a9003", nullptr);
    // The button is still there and the tap succeeds; it is the drawer that must be absent.
    ASSERT_TRUE(tapShare());
    EXPECT_FALSE(shows("微信朋友圈")) << screen();
}

}  // namespace
}  // namespace message::test
