/*
 * Feeds scanned texts to a root page and checks where each one leads: a circle screen presented
 * over the stack, a page pushed above the scan page, or a message with the scan page still there.
 * A table of rows covers single scans, comparing the stack, the presented page, the overlays, the
 * gateway calls and the scanner's state. The tests after it cover what a row can't: several codes
 * in succession, the verification page, device versions, and answers that arrive after a page was
 * left or destroyed. Requests are answered as the clock advances, so an action is followed by
 * advance() before its outcome is read.
 */
#include "app/framework/base/RootTemplateViewController.h"

#include <gtest/gtest.h>

#include "app/community/model/ZoneCircle.h"
#include "app/support/RootPageFixture.h"
#include "app/training/MenuManager.h"
#include "app/training/model/KibClass.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Device.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"

namespace gateway::test {
namespace {

using json = nlohmann::json;
using Strings = std::vector<std::string>;

// The row for a failed circle look-up spells this text out after three dashes in its expected log
// line, so the two must change together.
constexpr const char* kRefused = "演示服务暂不可用";
// Ends in a comma because it is spliced in straight before "circleId" in circleHome().
constexpr const char* kNoCategory = R"("categoryId":null,"categoryName":null,)";

// Builds the printed form of the circle screen, with its arguments as compact JSON in key order.
// The id and name go in unescaped, so neither may hold a quote or a backslash.
std::string circleHome(const std::string& id, const std::string& name) {
    return std::string("WyxCircleHomeTabBarController {") + kNoCategory + R"("circleId":")" + id +
           R"(","circleName":")" + name + R"("})";
}
// The text for a forum whose drawer stands open on the right. With the menu hidden the drawer
// prints without "(right open)", so that test writes its own text.
std::string forum(const std::string& classId) {
    return R"(drawer(right open)[KibTopicViewController {"courseId":")" + classId +
           R"(","topicRequestType":"96"} | MenusViewController])";
}
// The outer array lists the calls to the service and the inner one is a call's payload: one join
// by an insider gives [["10001","c3005",false]]. A second join would add a second inner array and
// fail the comparison.
json joinSent(const std::string& id, bool outside = false) {
    return json::array({json::array({"10001", id, outside})});
}
json infoSent(const std::string& id) {
    return json::array({json::array({id})});
}
// The explicit array calls matter: in plain nested braces, a pair that starts with a string can be
// read by the JSON library as an object member, here the key "10001".
json validationSent(const std::string& classId) {
    return json::array({json::array({"10001", classId})});
}

// One scanned text and all that follows it.
struct ScanRow {
    // Becomes the last part of the test's name, so it must be unique and hold just letters, digits
    // or underscores.
    const char* name;
    const char* text;
    // What the root page has opened: its navigation stack and what it presents.
    std::string stack;
    // Holds "none" when the stack presents nothing.
    std::string presented;
    // In the order shown, each as its kind, a space and its text. A busy overlay without text
    // therefore reads "busy " with the space at the end.
    Strings overlays;
    // service → payloads, as the gateway received them.
    json calls;
    // The scan page reads codes again.
    bool scanning = false;
    // Signs the user as an outsider before the scan, which turns the third value of the join
    // payload to true and brings up the code page for c3002.
    bool outsideUser = false;
    // A service the gateway refuses for this row.
    const char* refused = nullptr;
    // Null leaves the log unchecked.
    const char* logged = nullptr;
};

// Lets the test library print a row by its name instead of as raw bytes. It is found through the
// namespace of ScanRow, so it has to stay in the same one.
void PrintTo(const ScanRow& row, std::ostream* os) {
    *os << row.name;
}

// The scan page is still on the stack, either because the code was turned down or because a
// verification is pending.
const char* const kScanning = "nav[root > SignupScanViewController]";
const char* const kBackHome = "nav[root]";

// Rows are filled by position, so one that names a refused service must first spell out both
// flags. The pairs in calls become an object keyed by service; a row without calls needs
// json::object(), since a default value is null and differs from an empty object. Class ids are
// cut after the last "trainId=": "kib-class?trainId=5&back=trainId=c1002" asks for c1002. A class
// code without that mark is sent whole, as the https row shows.
std::vector<ScanRow> scanRows() {
    return {
        {"CommunityCodeJoinsAndOpensTheCircle",
         "community#c3005#青年学习社区",
         kBackHome,
         circleHome("c3005", "青年学习社区"),
         {},
         {{RootPageFixture::kCircleInfo, infoSent("c3005")},
          {RootPageFixture::kJoin, joinSent("c3005")}}},
        {"CircleAlreadyJoined96114OpensTheCircle",
         "circle#c1001#新任干部培训班",
         kBackHome,
         circleHome("c1001", "新任干部培训班"),
         {},
         {{RootPageFixture::kCircleInfo, infoSent("c1001")},
          {RootPageFixture::kJoin, joinSent("c1001")}}},
        {"CommunityAlreadyJoined96115OpensTheCircle",
         "community#c2001#党建业务交流圈",
         kBackHome,
         circleHome("c2001", "党建业务交流圈"),
         {},
         {{RootPageFixture::kCircleInfo, infoSent("c2001")},
          {RootPageFixture::kJoin, joinSent("c2001")}}},
        {"VerificationCodeNeededInsiderStaysOnTheScanPage",
         "circle#c3002#课题研究圈",
         kScanning,
         "none",
         {},
         {{RootPageFixture::kCircleInfo, infoSent("c3002")},
          {RootPageFixture::kJoin, joinSent("c3002")}}},
        {"VerificationCodeNeededOutsiderGetsTheCodePage",
         "circle#c3002#课题研究圈",
         kScanning,
         R"(nav[ZoneCertificationViewController("c3002" "课题研究圈")])",
         {},
         {{RootPageFixture::kCircleInfo, infoSent("c3002")},
          {RootPageFixture::kJoin, joinSent("c3002", true)}},
         false,
         true},
        {"Refused96110PopsTheScanPageThenShowsTheMessage",
         "circle#c3003#读书分享圈",
         kBackHome,
         "none",
         {"error 该圈子暂停加入"},
         {{RootPageFixture::kCircleInfo, infoSent("c3003")},
          {RootPageFixture::kJoin, joinSent("c3003")}}},
        {"AnyOtherRefusalShowsTheServersMessage",
         "circle#c3004#旧圈",
         kBackHome,
         "none",
         {"error 圈子不存在"},
         {{RootPageFixture::kCircleInfo, infoSent("c3004")},
          {RootPageFixture::kJoin, joinSent("c3004")}}},
        // Two parts: the whole text is the id and the circle has no fields.
        {"MalformedCircleCodeJoinsWithTheWholeText",
         "community#c3005",
         kBackHome,
         circleHome("", ""),
         {},
         {{RootPageFixture::kCircleInfo, infoSent("")},
          {RootPageFixture::kJoin, joinSent("community#c3005")}}},
        {"PrefixOfCircleCountsAsACircleCode",
         "circles#c3005#青年学习社区",
         kBackHome,
         circleHome("c3005", "青年学习社区"),
         {},
         {{RootPageFixture::kCircleInfo, infoSent("c3005")},
          {RootPageFixture::kJoin, joinSent("c3005")}}},
        {"CircleNameLookupFailingOnlyLogs",
         "community#c3005#青年学习社区",
         kBackHome,
         circleHome("c3005", "青年学习社区"),
         {},
         {{RootPageFixture::kCircleInfo, infoSent("c3005")},
          {RootPageFixture::kJoin, joinSent("c3005")}},
         false,
         false,
         RootPageFixture::kCircleInfo,
         "---演示服务暂不可用"},
        {"SubscriptionCodeOpensTheAccount",
         "subscribe#s8001#培训中心通知",
         R"(nav[root > SignupScanViewController > WyxSubscribeInfoViewController {"subscribeId":"s8001"}])",
         "none",
         {},
         json::object()},
        {"SubscriptionCodeWithoutThreePartsIsRefusedAndScansAgain",
         "subscribe#s8001",
         kScanning,
         "none",
         {"error 二维码错误"},
         json::object(),
         true},
        {"PlainHttpAddressOpensTheWebEnrolment",
         "请访问 http://demo.kib/enrol?classId=7 报名",
         R"(nav[root > SignupScanViewController > KibSignUpViewController {"codeResult":"请访问 http://demo.kib/enrol?classId=7 报名"}])",
         "none",
         // On no host of the organisation's: the page loads nothing.
         {"error 无效的二维码"},
         json::object()},
        {"ClassCodeOfTheUsersClassOpensTheForum",
         "kib-class?trainId=c1001",
         "nav[root > SignupScanViewController > " + forum("c1001") + "]",
         "none",
         {},
         {{RootPageFixture::kValidation, validationSent("c1001")}}},
        {"TheLastClassIdCounts",
         "kib-class?trainId=5&back=trainId=c1002",
         "nav[root > SignupScanViewController > " + forum("c1002") + "]",
         "none",
         {},
         {{RootPageFixture::kValidation, validationSent("c1002")}}},
        {"HttpsAddressIsAClassCodeAndIsRejected",
         "https://kib.example/enrol",
         kScanning,
         "none",
         {"error 您不在培训班内"},
         {{RootPageFixture::kValidation, validationSent("https://kib.example/enrol")}},
         true},
        {"ClassCodeOfAnotherClassIsRejectedAndScansAgain",
         "kib-class?trainId=c9999",
         kScanning,
         "none",
         {"error 您不在培训班内"},
         {{RootPageFixture::kValidation, validationSent("c9999")}},
         true},
        {"ClassCheckFailingIsARejection",
         "kib-class?trainId=c1001",
         kScanning,
         "none",
         {"error 您不在培训班内"},
         {{RootPageFixture::kValidation, validationSent("c1001")}},
         true,
         false,
         RootPageFixture::kValidation},
        // Enrolment codes never reach the root page.
        {"EnrolmentCodeStaysWithTheScanner",
         "http://kib.example/getTrainingBasicToSignup?trainId=c1001",
         R"(nav[root > SignupScanViewController > SignupDetailViewController {"classId":"c1001","showSignupButton":true}])",
         "none",
         // The scanner's look-up, then the details' own load.
         {"busy ", "busy 请稍后"},
         json::object()},
        {"OnlineEnrolmentCodeStaysWithTheScanner",
         "http://kib.example/trainingonline?id=o2004",
         "nav[root > SignupScanViewController > WyxOnlineEnrolInfoController "
         R"({"classDetail":{"description":"公司概况、规章制度与安全须知","hasSignUp":false,)"
         R"("id":"o2004","name":"新员工入职在线培训","progress":0}}])",
         "none",
         {},
         json::object()},
    };
}

// The page fixture is no parameterized test itself, so the parameter comes in through the separate
// interface.
class RootScanTableTest : public RootPageFixture, public ::testing::WithParamInterface<ScanRow> {};

TEST_P(RootScanTableTest, ScannedTextOpensItsPage) {
    const ScanRow& row = GetParam();
    // Has to come before the scan, because the join payload and the choice of page depend on it.
    if (row.outsideUser) UserDefault::sharedUser()->setIsOutter(std::string("1"));
    if (row.refused) {
        gateway().answers().set(row.refused, demo::ServiceAnswer::failure(20009, kRefused));
    }
    // Empties the record so that the calls compared below begin with the scan.
    gateway().recorder().clear();

    // The checks follow without an advance(), so scan() must return with the requests answered and
    // the transitions over.
    scan(row.text);

    EXPECT_EQ(stackOf(*nav), row.stack);
    EXPECT_EQ(nameOf(nav->presentedViewController().get()), row.presented);
    EXPECT_EQ(overlays(), row.overlays);
    EXPECT_EQ(callsSeen(), row.calls);
    auto scanPage = root->scanVC();
    // Rows that end on the root page may have no scan page left; the null test makes that count as
    // not scanning.
    EXPECT_EQ(scanPage && scanPage->isSearching(), row.scanning);
    if (row.logged) EXPECT_TRUE(logHolds(row.logged)) << row.logged;
}

// Names the tests after their rows instead of by number, so a failure points to its row.
INSTANTIATE_TEST_SUITE_P(QRTexts, RootScanTableTest, ::testing::ValuesIn(scanRows()),
                         [](const auto& info) { return std::string(info.param.name); });

class RootTemplateViewControllerTest : public RootPageFixture {};

// Scans three codes with one root page. The page keeps a single circle object and refills it, so
// the pointer taken after the first scan must still be the current one after the third.
TEST_F(RootTemplateViewControllerTest, CircleCodesFillOneCircleAndAMalformedOneLeavesItsFields) {
    // An insider stays on the scan page for c3002, which needs a verification; no circle screen
    // gets in the way of the next scan.
    UserDefault::sharedUser()->setIsOutter(std::string("0"));
    scan("community#c3002#课题研究圈");
    auto circle = root->scanedCircle();
    ASSERT_TRUE(circle);
    // The word before the first # decides this flag: "community" clears it and "circle" sets it,
    // as the next scan shows.
    EXPECT_FALSE(circle->isPrivacy());
    EXPECT_EQ(root->codeResult(), "c3002");

    // The scan page is still on the stack, so it is taken off by hand before scan() opens one
    // again.
    nav->popViewControllerAnimated(false);
    advance(0.4);
    scan("circle#c3002#新名字");
    EXPECT_EQ(root->scanedCircle(), circle);
    EXPECT_TRUE(circle->isPrivacy());
    // The server's name arrives after the code's.
    EXPECT_EQ(circle->class_name(), "课题研究圈");

    nav->popViewControllerAnimated(false);
    advance(0.4);
    scan("circle#c3002");
    EXPECT_EQ(root->scanedCircle(), circle);
    // With two parts instead of three the whole text becomes the code, while the circle keeps the
    // id c3002 from the scan before. On a page that had scanned nothing yet, the same kind of code
    // gives an empty id and name, as the malformed row in the table shows.
    EXPECT_EQ(root->codeResult(), "circle#c3002");
    EXPECT_EQ(circle->class_id(), "c3002");
    EXPECT_TRUE(circle->isPrivacy());
}

// A rejection must leave the scanner reading, so that a second code works without opening the scan
// page again.
TEST_F(RootTemplateViewControllerTest, AfterARejectedClassCodeTheNextCodeOpensTheForum) {
    scan("kib-class?trainId=c9999");
    EXPECT_NE(driver.screen().find("[overlay error] 您不在培训班内"), std::string::npos)
        << driver.screen();
    EXPECT_EQ(driver.visiblePage(), root->scanVC().get());

    // Goes straight to the capture session that is still open. scan() would not do here, as it is
    // meant for a fresh start from the root page.
    ASSERT_TRUE(platform::CaptureSession::injectCode("kib-class?trainId=c1001"));
    advance();
    const std::string screen = driver.screen();
    EXPECT_NE(screen.find("[drawer right]"), std::string::npos) << screen;
    // The newest page is last. Checking that the list has an entry first keeps back() from being
    // called on an empty one.
    const auto& made = KibPageRegistry::shared().madePages();
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made.back().className, "KibTopicViewController");
    EXPECT_EQ(made.back().arguments.at("courseId"), "c1001");
    EXPECT_EQ(made.back().arguments.at("topicRequestType"), "96");
    // The menu beside the forum takes its class from this shared manager and not from the page's
    // arguments.
    EXPECT_EQ(MenuManager::sharedInstence()->classId(), "c1001");
    // The forum's drawer takes the edge swipe; the stack's own back swipe is off.
    EXPECT_FALSE(nav->interactivePopGestureRecognizer()->isEnabled());

    // Back from the forum comes to the scan page, which stayed below it.
    nav->popViewControllerAnimated(false);
    advance(0.4);
    EXPECT_EQ(driver.visiblePage(), root->scanVC().get());
}

TEST_F(RootTemplateViewControllerTest, AfterABadSubscriptionCodeTheNextCodeOpensItsAccount) {
    scan("subscribe#s8001");
    EXPECT_NE(driver.screen().find("[overlay error] 二维码错误"), std::string::npos)
        << driver.screen();
    EXPECT_EQ(driver.visiblePage(), root->scanVC().get());

    ASSERT_TRUE(platform::CaptureSession::injectCode("subscribe#s8001#培训中心通知"));
    advance();
    const auto& made = KibPageRegistry::shared().madePages();
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made.back().className, "WyxSubscribeInfoViewController");
    EXPECT_EQ(made.back().arguments.at("subscribeId"), "s8001");
}

// Opens the forum directly from a class, without a scan, once per system version.
TEST_F(RootTemplateViewControllerTest, TheBackSwipeGoesOffForTheForumFromSystem7On) {
    const struct {
        const char* version;
        bool swipeStaysOn;
    } rows[] = {{"6.1", true}, {"7.0", false}, {"11.0", false}};
    // The row "11.0" guards the comparison itself: taken as text, "11.0" sorts before "7.0" and
    // the swipe would wrongly stay on.
    for (const auto& row : rows) {
        platform::Device::currentDevice().setSystemVersion(row.version);
        // The row before may have switched the swipe off on this same stack, so it is switched on
        // again for an independent result.
        nav->interactivePopGestureRecognizer()->setEnabled(true);
        auto klass = std::make_shared<KibClass>();
        klass->setClass_id("c1001");
        root->pushTopicViewWithClass(klass);
        advance(0.5);
        EXPECT_EQ(nav->interactivePopGestureRecognizer()->isEnabled(), row.swipeStaysOn)
            << row.version;
        // Takes the forum off, so that the next row starts from the root page again.
        nav->popToRootViewControllerAnimated(false);
        advance(0.2);
    }
}

// The setting has to be in place before the scan, since the drawer's state is fixed when the forum
// opens. The class itself is accepted as usual.
TEST_F(RootTemplateViewControllerTest, AHiddenMenuLeavesTheForumInFront) {
    UserDefault::sharedUser()->setHideMenu(true);
    scan("kib-class?trainId=c1001");
    EXPECT_EQ(
        stackOf(*nav),
        R"(nav[root > SignupScanViewController > drawer[KibTopicViewController {"courseId":"c1001","topicRequestType":"96"} | MenusViewController]])");
}

// Follows an outsider through the code page: the code is typed and confirmed, the server accepts
// it, and the circle screen takes the code page's place.
TEST_F(RootTemplateViewControllerTest, AnAcceptedVerificationCodeOpensTheCircleAndDropsTheScan) {
    UserDefault::sharedUser()->setIsOutter(std::string("1"));
    scan("circle#c3002#课题研究圈");
    EXPECT_NE(driver.screen().find("您将申请加入《课题研究圈圈》"), std::string::npos)
        << driver.screen();
    ASSERT_TRUE(driver.type("KIB3002"));
    ASSERT_TRUE(driver.tap("确定"));
    advance();

    // The payload carries the user, the circle and the typed code, in that order.
    EXPECT_EQ(callsSeen()["kib.v2.topic.codeverify"],
              json::array({json::array({"10001", "c3002", "KIB3002"})}));
    // The scan page has already left the stack underneath while the circle screen is still
    // presented over it.
    EXPECT_EQ(stackOf(*nav), kBackHome);
    EXPECT_EQ(nameOf(nav->presentedViewController().get()), circleHome("c3002", "课题研究圈"));
    EXPECT_EQ(overlays().back(), "success 加入成功");
    // Back from the circle screen comes to the root page, not to the scan page.
    ASSERT_NE(nav->presentedViewController(), nullptr);
    // Proves that something covers the root page now; otherwise the last check would pass even if
    // the dismissal did nothing.
    ASSERT_NE(driver.visiblePage(), root.get());
    nav->dismissViewControllerAnimated(true, nullptr);
    advance(0.5);
    EXPECT_EQ(driver.visiblePage(), root.get());
}

// A wrong code can be tried again, so the page stays. Cancelling gives up the join: the code page
// closes, the scan page is popped, and a failure message tells the person so.
TEST_F(RootTemplateViewControllerTest, ARefusedVerificationCodeKeepsThePageAndCancelPopsTheScan) {
    UserDefault::sharedUser()->setIsOutter(std::string("1"));
    scan("circle#c3002#课题研究圈");
    ASSERT_TRUE(driver.type("0000"));
    ASSERT_TRUE(driver.tap("确定"));
    advance();
    EXPECT_EQ(nameOf(nav->presentedViewController().get()),
              R"(nav[ZoneCertificationViewController("c3002" "课题研究圈")])");
    EXPECT_EQ(overlays().back(), "error 验证码错误，请重新输入");

    ASSERT_TRUE(driver.tap("取消"));
    advance();
    EXPECT_EQ(stackOf(*nav), kBackHome);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    // The message about the wrong code may still be in the list, so just the latest overlay is
    // compared.
    EXPECT_EQ(overlays().back(), "error 加入圈子失败");
}

// A person who went back while the join was under way keeps the page they went back to.
TEST_F(RootTemplateViewControllerTest, ARefusalAfterThePersonLeftTheScanPagePopsNothing) {
    // A second root page above the first gives a careless pop something to remove. In the stack's
    // text it appears as "other".
    auto second = platform::make<RootTemplateViewController>();
    nav->pushViewController(second, false);
    advance(0.4);
    second->didsignupButtonClicked(nullptr);
    advance(0.4);
    // Leaves the scan page before the join is sent, so its answer finds no scan page on top.
    ASSERT_TRUE(driver.back());
    advance(0.4);

    // In the table, the refusal of c3003 pops the scan page before it shows the message.
    second->joinCircleWithCircleId("c3003");
    advance();
    // A pop made without looking at the top page would remove the second page and leave
    // "nav[root]".
    EXPECT_EQ(stackOf(*nav), "nav[root > other]");
    EXPECT_EQ(driver.visiblePage(), second.get());
    EXPECT_EQ(overlays(), Strings{"error 该圈子暂停加入"});
}

// Makes sure a pending request does not keep its page alive and that a late answer is dropped.
TEST_F(RootTemplateViewControllerTest, AnswersReachingAGonePageDoNothing) {
    // Not pushed on the stack, so this pointer is the page's sole owner in the test.
    auto gone = platform::make<RootTemplateViewController>();
    // Each would show a message if its page were still there.
    gone->joinCircleWithCircleId("c3003");
    gone->validateUserInClass("c9999");
    std::weak_ptr<RootTemplateViewController> watched = gone;
    gone.reset();
    // Fails if a waiting handler holds the page strongly.
    ASSERT_TRUE(watched.expired());
    advance();
    // Counts services: the join and the class check. Both requests did go out, so the absence of
    // messages below comes from dropped answers and not from calls that were not made.
    EXPECT_EQ(callsSeen().size(), 2u);
    EXPECT_TRUE(overlays().empty());
    EXPECT_EQ(nav->presentedViewController(), nullptr);
}

TEST_F(RootTemplateViewControllerTest, TheScanPageIsTitledAndHidesTheBottomBar) {
    root->didsignupButtonClicked(nullptr);
    advance(0.4);
    // Holding the page here keeps it alive for the checks, even after the stack lets it go.
    auto scanPage = root->scanVC();
    ASSERT_TRUE(scanPage);
    EXPECT_EQ(scanPage->title(), "扫一扫");
    EXPECT_TRUE(scanPage->hidesBottomBarWhenPushed());
    EXPECT_EQ(scanPage->originController().get(), root.get());
    EXPECT_EQ(scanPage->delegate().get(), root.get());
    EXPECT_TRUE(scanPage->isSearching());
    // Not owned: the scan page goes with the stack.
    ASSERT_TRUE(driver.back());
    advance(0.4);
    // Gives up the last hold on the page; before this, scanVC() could still find it.
    scanPage.reset();
    EXPECT_EQ(root->scanVC(), nullptr);
}

}  // namespace
}  // namespace gateway::test
