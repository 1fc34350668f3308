/*
 * Drives the router with link texts and checks which circle or class opens, which services are
 * called and what the overlay says. A circle link for a non-member first goes through a
 * registration, or through a code page for an outside user; only when that succeeds is the circle
 * added to the profile and opened. Class links ask a service first and choose the page by its
 * answer. Requests stay pending until finish() runs, which lets tests act between a jump and its
 * answer. Homes opened by the recording router land in circleHomes as id, name, category id and
 * category name joined by bars.
 */
#include <gtest/gtest.h>

#include "app/community/ZoneMenuManager.h"
#include "app/community/model/ZoneCategory.h"
#include "app/community/model/ZoneCircle.h"
#include "app/framework/circles/ZoneCertificationViewController.h"
#include "app/framework/router/RouterFixture.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"

namespace router::test {
namespace {

using json = nlohmann::json;
using Strings = std::vector<std::string>;

constexpr const char* kRegister = "kib.v2.topic.register";
const std::string kOutsideCircle = "c3001";

// Links to c3001, which the demo user has not joined: what opens for a user inside the
// organisation (who registers first) and for one from outside (who enters a code first).
struct JoinCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string link;
    // Inside user: the circle's own home asked for after the registration, or empty.
    std::string insideHome;
    // False where the link is refused outright, in which case no request may go out.
    bool insideRegisters;
    // Outside user: the verification page comes up.
    bool outsideVerifies;
    // Either user: the information shown.
    std::string info;
};

// A link "2,c3001,5,,X,Y" is expected to open the home "c3001|X|5|Y". Types 3 and 4 carry a
// category as well, but their homes open without one, whereas type 6 keeps it. Types 14 and 15
// never lead to joining.
const JoinCase kJoinCases[] = {
    {"Type1Community", "1,c3001,,,青年骨干提升班,", "c3001|青年骨干提升班||", true, true, ""},
    {"Type2CommunityAtCategory", "2,c3001,5,,青年骨干提升班,通知", "c3001|青年骨干提升班|5|通知",
     true, true, ""},
    // A detail or list page made only for the opening is gone by the time the user is a member:
    // the circle's own home opens in its place.
    {"Type3TopicDetail", "3,c3001,5,77,青年骨干提升班,通知", "c3001|青年骨干提升班||", true, true,
     ""},
    {"Type4FeaturedDetail", "4,c3001,5,77,青年骨干提升班,通知", "c3001|青年骨干提升班||", true,
     true, ""},
    {"Type5FeaturedList", "5,c3001,,,青年骨干提升班,", "c3001|青年骨干提升班||", true, true, ""},
    {"Type6FeaturedListOfCategory", "6,c3001,5,,青年骨干提升班,通知", "c3001|青年骨干提升班|5|通知",
     true, true, ""},
    {"Type7Circle", "7,c3001,,,青年骨干提升班,", "c3001|青年骨干提升班||", true, true, ""},
    {"Type8Circle", "8,c3001,,,青年骨干提升班,", "c3001|青年骨干提升班||", true, true, ""},
    {"Type14ClosedCircle", "14,c3001,,,青年骨干提升班,", "", false, false,
     "info 用户不在圈子中，无法进入"},
    {"Type15ClosedCircle", "15,c3001,5,,青年骨干提升班,通知", "", false, false,
     "info 用户不在圈子中，无法进入"},
};

class JoinTest : public RouterFixture, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(JoinTest, AnInsideUserRegistersThenEnters) {
    const auto& row = GetParam();
    jump(row.link);
    // No page shows up even on success, because the circle's own home is only recorded in
    // circleHomes.
    EXPECT_EQ(opened(), "-");
    EXPECT_EQ(overlay(), row.info);
    if (!row.insideRegisters) {
        // The refusal comes before any request, and the profile's list stays untouched.
        EXPECT_TRUE(services().empty());
        EXPECT_TRUE(router->circleHomes.empty());
        EXPECT_EQ(userCircles(), json({"c1001", "c2001"}));
        return;
    }
    EXPECT_EQ(services(), Strings{kRegister});
    // The user's id comes first, then the circle's.
    EXPECT_EQ(sentTo(kRegister), json({"10001", kOutsideCircle}));
    EXPECT_EQ(router->circleHomes, Strings{row.insideHome});
    EXPECT_EQ(userCircles(), json({"c1001", "c2001", kOutsideCircle}));
    EXPECT_NE(router->registerInnerUserCircleRequest(), nullptr);

    // A member now: the next opening goes straight in.
    gateway().recorder().clear();
    // The recorder was emptied, so an empty service list now proves that this opening did not
    // register again.
    jump(row.link);
    EXPECT_TRUE(services().empty());
    // The second opening either records another home or pushes a page. That gives 2 homes + 1 page
    // on the stack, or 1 home + 2 pages, so the sum is 3 for every type.
    EXPECT_EQ(router->circleHomes.size() + nav->viewControllers().size(), 3u);
}

TEST_P(JoinTest, AnOutsideUserEntersAVerificationCodeFirst) {
    const auto& row = GetParam();
    // Account type 1 makes the demo user an outside one. It has to be set before the jump, which
    // picks the way in.
    UserDefault::sharedUser()->setAccountType(1);
    jump(row.link);
    EXPECT_TRUE(services().empty());
    EXPECT_TRUE(router->circleHomes.empty());
    EXPECT_EQ(overlay(), row.info);
    if (!row.outsideVerifies) {
        EXPECT_EQ(opened(), "-");
        return;
    }
    EXPECT_EQ(opened(), "加入圈子");
    auto* page = dynamic_cast<ZoneCertificationViewController*>(driver.visiblePage());
    ASSERT_NE(page, nullptr);
    // The same object, not a copy with equal values: the page works on the circle the router is
    // about to open.
    EXPECT_EQ(page->zoneCircle(), router->currentCircle());
    // The code page is presented inside a navigation controller of its own, so the router's stack
    // is not changed by it.
    EXPECT_NE(dynamic_cast<JixNavigationController*>(nav->presentedViewController().get()),
              nullptr);
    EXPECT_EQ(router->currentCircle()->class_id(), kOutsideCircle);

    enterCode("KIB2026");
    // Verifying the code replaces the registration: no register call may follow, yet the circle
    // must still reach the profile's list.
    EXPECT_EQ(services(), Strings{"kib.v2.topic.codeverify"});
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_EQ(router->circleHomes, Strings{row.insideHome});
    EXPECT_EQ(userCircles(), json({"c1001", "c2001", kOutsideCircle}));
}

INSTANTIATE_TEST_SUITE_P(NotAMember, JoinTest, ::testing::ValuesIn(kJoinCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RouterFixture, AFailedCommunityRegistrationSaysSoAndOpensNothing) {
    // Installed before the jump, so the failure is what the registration request receives.
    gateway().answers().set(kRegister, demo::ServiceAnswer::failure(96001, "注册失败"));
    jump("1,c3001,,,青年骨干提升班,");
    EXPECT_EQ(overlay(), "info 注册社区失败,请重试");
    EXPECT_TRUE(router->circleHomes.empty());
    EXPECT_EQ(userCircles(), json({"c1001", "c2001"}));
}

TEST_F(RouterFixture, AFailedCircleRegistrationShowsNothingAndOpensNothing) {
    gateway().answers().set(kRegister, demo::ServiceAnswer::failure(96001, "注册失败"));
    jump("7,c3001,,,青年骨干提升班,");
    EXPECT_EQ(services(), Strings{kRegister});
    // Unlike the community link of type 1, a circle link fails silently. The request did go out,
    // as the service list shows.
    EXPECT_EQ(overlay(), "");
    EXPECT_TRUE(router->circleHomes.empty());
    EXPECT_EQ(opened(), "-");
    EXPECT_EQ(userCircles(), json({"c1001", "c2001"}));
}

TEST_F(RouterFixture, APageTheCallerKeepsIsPushedOnceTheUserHasJoined) {
    // The test holds the page itself, so it is still alive when the registration is answered. That
    // is why the page is pushed here, while the pages made for link types 3 and 4 give way to the
    // circle's home.
    auto page = platform::make<platform::ViewController>();
    page->setTitle("kept page");
    auto circle = std::make_shared<ZoneCircle>();
    circle->setClass_id(kOutsideCircle);
    router->pushCircle(circle, nullptr, page);
    finish();
    EXPECT_TRUE(router->circleHomes.empty());
    EXPECT_EQ(opened(), "kept page");
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());
}

TEST_F(RouterFixture, AnOutsideUsersKeptPageIsPushedAfterTheCode) {
    UserDefault::sharedUser()->setAccountType(1);
    auto page = platform::make<platform::ViewController>();
    page->setTitle("kept page");
    auto circle = std::make_shared<ZoneCircle>();
    circle->setClass_id(kOutsideCircle);
    auto category = std::make_shared<ZoneCategory>();
    category->setCategoryId("5");
    router->pushCircle(circle, category, page);
    finish();
    // The page waits in the router while the code page is up, and is pushed only after the code is
    // accepted.
    EXPECT_EQ(router->currentVC(), page);
    enterCode("KIB2026");
    // The category handed in with the circle has reached the shared menu as well by the time the
    // page is on screen.
    EXPECT_EQ(ZoneMenuManager::shared()->categoryId(), "5");
    EXPECT_EQ(opened(), "kept page");
    EXPECT_EQ(userCircles(), json({"c1001", "c2001", kOutsideCircle}));
}

TEST_F(RouterFixture, AWrongCodeKeepsTheCodePageAndOpensNothing) {
    UserDefault::sharedUser()->setAccountType(1);
    jump("1,c3001,,,青年骨干提升班,");
    // The page must stay open after a refusal so that the user can try again.
    enterCode("0000");
    EXPECT_EQ(opened(), "加入圈子");
    EXPECT_EQ(overlay(), "error 验证码错误，请重新输入");
    EXPECT_TRUE(router->circleHomes.empty());
    EXPECT_EQ(userCircles(), json({"c1001", "c2001"}));

    // Cancelling gets the root page's answer; the router is the first page, so nothing is popped.
    ASSERT_TRUE(driver.tap("取消"));
    finish();
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_EQ(overlay(), "error 加入圈子失败");
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_TRUE(router->circleHomes.empty());
    EXPECT_EQ(userCircles(), json({"c1001", "c2001"}));
}

TEST_F(RouterFixture, ACancelledCodePopsTheTopPageAboveTheFirst) {
    UserDefault::sharedUser()->setAccountType(1);
    // Held by the test as well as by the stack, so its circleHomes can still be read after the
    // pop.
    auto second = platform::make<RecordingRouter>();
    nav->pushViewController(second, false);
    finish();
    second->handleJumpWith(operationWith("7,c3001,,,青年骨干提升班,"));
    finish();
    EXPECT_EQ(opened(), "加入圈子");
    ASSERT_TRUE(driver.tap("取消"));
    finish();
    EXPECT_EQ(overlay(), "error 加入圈子失败");
    // The page that started the opening is removed, leaving only the first one.
    EXPECT_EQ(nav->viewControllers(),
              std::vector<std::shared_ptr<platform::ViewController>>{router});
    EXPECT_TRUE(second->circleHomes.empty());
}

// Without a page, the circle opens as the root page opens a circle's own home.
TEST_F(RouterFixture, TheCirclesOwnHomeIsPresentedOverTheRouter) {
    // A plain ZoneRootViewController, because the recording one notes a home without presenting
    // it. The demo user already belongs to c1001, so the home comes up without a registration.
    auto plain = platform::make<ZoneRootViewController>();
    nav->pushViewController(plain, false);
    finish();
    plain->handleJumpWith(operationWith("15,c1001,5,,新任干部培训班,通知"));
    finish();
    EXPECT_EQ(opened(),
              "WyxCircleHomeTabBarController {\"categoryId\":\"5\",\"categoryName\":"
              "\"通知\",\"circleId\":\"c1001\",\"circleName\":\"新任干部培训班\"}");
    EXPECT_NE(nav->presentedViewController(), nullptr);
}

TEST_F(RouterFixture, MembershipComparesIdsAsTexts) {
    // The stored id is the number 12 and the link carries the text "12". They must count as equal,
    // or a member would be registered again.
    UserDefault::sharedUser()->setUserCircles({12, "c1001"});
    jump("7,12,,,数字圈,");
    EXPECT_EQ(router->circleHomes, Strings{"12|数字圈||"});
    EXPECT_TRUE(services().empty());
}

TEST_F(RouterFixture, ARegistrationStartsTheListWhenTheProfileHasNone) {
    // Null means that the profile has no list at all; the first registration has to create one and
    // not fail on it.
    UserDefault::sharedUser()->setUserCircles(nullptr);
    jump("7,c1001,,,新任干部培训班,");
    EXPECT_EQ(services(), Strings{kRegister});
    EXPECT_EQ(userCircles(), json({"c1001"}));
}

// What a registration leaves in the profile's list, from what was stored before.
TEST_F(RouterFixture, ARegistrationStoresTheCircleOnceInAList) {
    // A stored value that is not a list is replaced, not converted: the text "c1001" is lost and
    // the new list holds only c3001.
    const struct {
        json before;
        json circleId;
        json sent;
        json after;
    } cases[] = {
        {json({"c1001"}), "c3001", "c3001", json({"c1001", "c3001"})},
        {"c1001", "c3001", "c3001", json({"c3001"})},
        {json::object(), "c3001", "c3001", json({"c3001"})},
        // A circle without an id is sent as the empty text and stored nowhere.
        {json({"c1001"}), nullptr, "", json({"c1001"})},
    };
    for (const auto& c : cases) {
        // Resets what the previous round stored. Otherwise c3001 would already count as joined and
        // the registration under test would not be sent.
        UserDefault::sharedUser()->setUserCircles(c.before);
        auto circle = std::make_shared<ZoneCircle>();
        circle->setClass_id(c.circleId);
        router->pushCircle(circle, nullptr, nullptr);
        finish();
        EXPECT_EQ(sentTo(kRegister), json({"10001", c.sent})) << c.before;
        EXPECT_EQ(userCircles(), c.after) << c.before;
    }
}

// The answer of a registration opens the circle it registered, even when a later opening has
// replaced the router's current circle in the meantime.
TEST_F(RouterFixture, EachRegistrationOpensItsOwnCircle) {
    // Both openings run before finish(), so the second circle is already the current one when the
    // first answer arrives. An answer that looked at currentCircle() would open c4001 twice and
    // c3001 never.
    router->handleJumpWith(operationWith("7,c3001,,,青年骨干提升班,"));
    router->handleJumpWith(operationWith("7,c4001,,,第二圈,"));
    finish();
    EXPECT_EQ(services(), (Strings{kRegister, kRegister}));
    auto homes = router->circleHomes;
    // Sorted because the order in which the two answers arrive is not part of the rule.
    std::sort(homes.begin(), homes.end());
    EXPECT_EQ(homes, (Strings{"c3001|青年骨干提升班||", "c4001|第二圈||"}));
    auto circles = userCircles();
    // The two circles the user started with, plus the two just registered.
    EXPECT_EQ(circles.size(), 4u);
    EXPECT_NE(std::find(circles.begin(), circles.end(), "c4001"), circles.end());
    EXPECT_NE(std::find(circles.begin(), circles.end(), "c3001"), circles.end());
}

TEST_F(RouterFixture, AnAnswerAfterTheRouterIsGoneDoesNothing) {
    // Never on screen: a popped page lives until the run loop's next turn, and a quick answer
    // could still find it there.
    auto other = platform::make<RecordingRouter>();
    // The request is left pending here; the router is dropped before finish() lets the answer in.
    other->handleJumpWith(operationWith("7,c3001,,,青年骨干提升班,"));
    std::weak_ptr<RecordingRouter> gone = other;
    other.reset();
    finish();
    // A pending request must not keep its router alive, and an expired pointer proves that it did
    // not.
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(services(), Strings{kRegister});
    // The call was sent, but with the router gone its answer is not entered in the profile.
    EXPECT_EQ(userCircles(), json({"c1001", "c2001"}));
}

// The class links ask the server and decide by its answer.
struct ClassCase {
    const char* name;
    std::string link;
    // An answer installed for the service, or null for the demo's own.
    const char* service;
    // Null leaves the demo's answer in place, unless fails is set.
    json answer;
    // Takes precedence over answer, which is then ignored.
    bool fails;
    std::string opened;
    std::string overlay;
};

class ClassLinkTest : public RouterFixture, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(ClassLinkTest, OpensByTheServersAnswer) {
    const auto& row = GetParam();
    if (row.fails) {
        gateway().answers().set(row.service, demo::ServiceAnswer::failure(30004, "不存在"));
    } else if (!row.answer.is_null()) {
        gateway().answers().set(row.service, demo::ServiceAnswer::withPayload(row.answer));
    }
    // The busy text exists only while the request is pending, so the jump and finish() are
    // separate steps with the check between them.
    router->handleJumpWith(operationWith(row.link));
    EXPECT_EQ(overlay(), "busy 获取培训班信息中");
    finish();
    // The enrolment details opened load the class themselves.
    Strings expected{row.service};
    // In those rows the same service shows up twice: once for the router's decision and once for
    // the page itself.
    if (row.opened.starts_with("SignupDetailViewController")) expected.push_back(row.service);
    EXPECT_EQ(services(), expected);
    EXPECT_EQ(opened(), row.opened);
    EXPECT_EQ(overlay(), row.overlay);
    // A row may expect a busy text as the last overlay, since that is what was shown last. It must
    // have been taken down by now, or the screen would stay blocked.
    EXPECT_FALSE(platform::StatusOverlay::current()->last()->kind ==
                     platform::StatusOverlayKind::Busy &&
                 platform::StatusOverlay::current()->isShowing());
}

// A failed online request leaves only the dismissed busy overlay, while a failed offline one
// reports an error. For offline classes a trainStatus of 0 leads to the enrolment page; a true one
// leads to the review notice when userChecked is "1" and to the class page when it is 0. Status
// values count the same as numbers or as texts, so "true" passes too.
const ClassCase kClassCases[] = {
    {"OnlineWithoutClassId", "11,o2999,,,,", "training.queryinfo", nullptr, false, "-",
     "error 无效的培训班"},
    {"OnlineNotAnObject", "11,o2001,,,,", "training.queryinfo", json::array({1}), false, "-",
     "error 无效的培训班"},
    {"OnlineRequestFails", "11,o2001,,,,", "training.queryinfo", nullptr, true, "-",
     "busy 获取培训班信息中"},
    {"OfflineNotAMember",
     "12,c3001,,,,",
     "kib.extra.getextrainfo",
     {{"trainId", "c3001"}, {"trainName", "青年骨干提升班"}, {"trainStatus", 0}},
     false,
     R"(SignupDetailViewController {"classId":"c3001","showSignupButton":true})",
     "busy 请稍后"},
    {"OfflineUnderReview",
     "12,c1002,,,,",
     "kib.extra.getextrainfo",
     {{"trainId", "c1002"}, {"trainStatus", "1"}, {"userChecked", "1"}},
     false,
     "-",
     "error 培训班正在审核中"},
    {"OfflineMemberByText",
     "12,c1002,,,,",
     "kib.extra.getextrainfo",
     {{"trainId", "c1002"}, {"trainName", "轮训班"}, {"trainStatus", "true"}, {"userChecked", 0}},
     false,
     R"(WyxClassMainViewController {"mainClass":{"class_id":"c1002","class_name":"轮训班"}})",
     "busy 获取培训班信息中"},
    {"OfflineWithoutTrainId",
     "12,c9999,,,,",
     "kib.extra.getextrainfo",
     {{"trainStatus", 1}},
     false,
     "-",
     "error 无效的培训班"},
    {"OfflineEmptyTrainId",
     "12,c9999,,,,",
     "kib.extra.getextrainfo",
     {{"trainId", ""}},
     false,
     "-",
     "error 无效的培训班"},
    {"OfflineRequestFails", "12,c1001,,,,", "kib.extra.getextrainfo", nullptr, true, "-",
     "error 无效的培训班"},
};
INSTANTIATE_TEST_SUITE_P(ClassLinks, ClassLinkTest, ::testing::ValuesIn(kClassCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RouterFixture, TheClassLinksSendTheClassId) {
    jump("11,o2001,,,,");
    // The middle argument is sent as an empty text; the offline service takes just the class and
    // the user.
    EXPECT_EQ(sentTo("training.queryinfo"), json({"o2001", "", "10001"}));
    jump("12,c1001,,,,");
    EXPECT_EQ(sentTo("kib.extra.getextrainfo"), json({"c1001", "10001"}));
}

TEST_F(RouterFixture, TheOnlineEnrolmentPageIsPushedUnderAnEmptyBackTitle) {
    jump("11,o2004,,,,");
    // The empty back title is set on the router's own navigation item, since a back button takes
    // its title from the page beneath the one shown.
    ASSERT_NE(router->navigationItem().backBarButtonItem(), nullptr);
    EXPECT_EQ(router->navigationItem().backBarButtonItem()->title(), "");
    EXPECT_TRUE(driver.visiblePage()->hidesBottomBarWhenPushed());
}

TEST_F(RouterFixture, AClassAnswerAfterTheRouterIsGoneSettlesTheOverlayOnly) {
    auto other = platform::make<RecordingRouter>();
    other->handleJumpWith(operationWith("12,c1001,,,,"));
    // Dropped with the request still pending. No page may open, but the busy overlay is shared by
    // the whole screen and must be taken down even though the router that raised it no longer
    // exists.
    other.reset();
    finish();
    EXPECT_EQ(opened(), "-");
    EXPECT_FALSE(platform::StatusOverlay::current()->isShowing());
}

}  // namespace
}  // namespace router::test
