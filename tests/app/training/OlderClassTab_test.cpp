// The older class tab against the demo: one request of the current class, the card beside the
// enrolment page or the enrolment page alone, switching between them, the reload an enrolment
// elsewhere asks for, the bar colour; the card's two-step filling and where its buttons lead
// for each enrolment state and role.
#include <gtest/gtest.h>

#include "app/framework/pages/KibPlaceholderViewController.h"
#include "app/session/extensions/UINavigationController_Extension.h"
#include "app/training/KibClassArgument.h"
#include "app/training/model/KibClass.h"
#include "app/training/older/WyxClassListContainerController.h"
#include "app/training/older/WyxClassListTrainController.h"
#include "app/training/older/WyxClassListTrainRoutes.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/app/training/TrainingPageFixture.h"

using nlohmann::json;
using Action = WyxClassListTrainRoutes::Action;

namespace {

// What the enrolment page beside the card shows first.
const char* const kEnrolmentPage = "[邀请码报名]";

constexpr const char* kOlderClassTabClasses = "kib.class.list";
constexpr const char* kExtra = "kib.extra.getextrainfo";
constexpr const char* kUnderReview = WyxClassListTrainRoutes::kUnderReview;

// The same object serves as a model for the routes and as an item in a gateway reply. The defaults
// are a trainee, role 4, whose class is not under review; `user_checked` 1 is the value that makes
// the card refuse its buttons.
json demoClass(long long userChecked = 0, long long role = 4) {
    return {{"class_id", "c1001"},
            {"class_name", "新任干部培训班"},
            {"user_checked", userChecked},
            {"start_date", "2026-12-14"},
            {"end_date", "2026-12-21"},
            {"trainTimeLength", "7"},
            {"class_address", "集团党校三号教学楼201"},
            {"userRoleCode", role},
            {"org_name", "集团公司党校"}};
}

// The routes are asked directly, with no page on screen, so each row is decided by the action, the
// enrolment state and the role alone.
TEST(WyxClassListTrainRoutesTest, EachButtonLeadsByTheEnrolmentStateAndTheRole) {
    // The help address is built on this setting, so it must be in place before the help row is
    // worked out.
    platform::Settings::shared().set("community.address", "http://community.test");
    // An empty `opens` means that no page opens, null `arguments` means that they are not
    // compared, and a null `refusal` means that the tap must not be refused.
    struct Case {
        Action action;
        long long checked;
        long long role;
        const char* opens;
        json arguments;
        const char* refusal;
    };
    // The expected class argument goes through the same conversion the pages use, from a class
    // with the row's own state and role. A route that passed on a different class would therefore
    // differ.
    const auto trainClass = [](long long checked, long long role) {
        return KibClassArgument::of(*makeModel<KibClass>(demoClass(checked, role)));
    };
    const json id = "c1001";
    const Case cases[] = {
        // Under review: sign-in, evaluation and entering are refused for every role.
        {Action::signUp, 1, 4, "", nullptr, kUnderReview},
        {Action::signUp, 1, 5, "", nullptr, kUnderReview},
        {Action::evaluate, 1, 1, "", nullptr, kUnderReview},
        {Action::enter, 1, 4, "", nullptr, kUnderReview},
        {Action::details,
         1,
         4,
         "SignupDetailViewController",
         {{"classId", id}, {"showSignupButton", true}},
         nullptr},
        {Action::more, 1, 4, "WyxClassListMoreController", json::object(), nullptr},
        // Enrolled or checked in some other state: the buttons work.
        {Action::signUp, 0, 5, "", nullptr, "签到只对学员开放"},
        {Action::signUp,
         0,
         4,
         "WyxStuSignMainController",
         {{"trainClass", trainClass(0, 4)}},
         nullptr},
        {Action::signUp,
         2,
         4,
         "WyxStuSignMainController",
         {{"trainClass", trainClass(2, 4)}},
         nullptr},
        {Action::signUp,
         0,
         1,
         "AdminSignMainController",
         {{"trainClass", trainClass(0, 1)}},
         nullptr},
        {Action::signUp,
         2,
         6,
         "AdminSignMainController",
         {{"trainClass", trainClass(2, 6)}},
         nullptr},
        {Action::evaluate,
         0,
         1,
         "EvaluationViewController",
         {{"classId", id}, {"type", 0}},
         nullptr},
        {Action::evaluate,
         2,
         3,
         "EvaluationViewController",
         {{"classId", id}, {"type", 0}},
         nullptr},
        {Action::evaluate, 0, 4, "WyxEvaluateStuParentController", {{"classId", id}}, nullptr},
        // Role 6 counts as a trainee here, unlike on the class home.
        {Action::evaluate, 0, 6, "WyxEvaluateStuParentController", {{"classId", id}}, nullptr},
        {Action::enter,
         2,
         6,
         "WyxClassMainViewController",
         {{"mainClass", trainClass(2, 6)}},
         nullptr},
        {Action::details,
         0,
         2,
         "SignupDetailViewController",
         {{"classId", id}, {"showSignupButton", false}},
         nullptr},
        {Action::details,
         0,
         6,
         "SignupDetailViewController",
         {{"classId", id}, {"showSignupButton", true}},
         nullptr},
        {Action::help,
         0,
         4,
         "WyxTemplateWebViewController",
         {{"urlString", "http://community.test/kib/v-help/h5/index.html"}},
         nullptr},
    };
    for (const auto& c : cases) {
        const auto klass = makeModel<KibClass>(demoClass(c.checked, c.role));
        const auto d = WyxClassListTrainRoutes::destination(c.action, *klass);
        // The action is printed as its number in the enum, because the failure message has to tell
        // the rows of this one loop apart.
        const std::string label = std::to_string(static_cast<int>(c.action)) + " checked " +
                                  std::to_string(c.checked) + " role " + std::to_string(c.role);
        EXPECT_EQ(d.className, c.opens) << label;
        // A missing refusal counts as empty text on both sides, so a row with a null refusal also
        // proves that the route did not refuse.
        EXPECT_EQ(d.refusal.value_or(""), c.refusal ? c.refusal : "") << label;
        if (c.arguments.is_null()) continue;
        // Starting from an empty object matters for a page that takes no arguments: a default json
        // value would be null and would not equal the empty object expected for the "more" row.
        json sent = json::object();
        for (const auto& [key, value] : d.arguments) sent[key] = value;
        EXPECT_EQ(sent, c.arguments) << label;
    }
    // The address was written to a shared instance, so it is cleared here for the tests that
    // follow. The checks above are all EXPECTs, so a failed row does not skip this line.
    platform::SharedInstances::resetAll();
}

class OlderClassTabTest : public training::test::TrainingPageFixture {
  protected:
    // The answer holds for every later request of the list until it is replaced or removed, so it
    // must be set before open() or loadDataAgain() to have an effect.
    void answerClasses(json items) {
        gateway().answers().set(kOlderClassTabClasses,
                                demo::ServiceAnswer::withPayload({{"items", std::move(items)}}));
    }
    // Opened by its class name, as the host's `page` command opens it.
    std::shared_ptr<WyxClassListContainerController> open() {
        auto made = KibPageRegistry::shared().pageWithClassName(
            WyxClassListContainerController::kClassName);
        auto page = std::dynamic_pointer_cast<WyxClassListContainerController>(made);
        push(made);
        return page;
    }
    // The two child pages lie side by side in the scroll view: offset 0 shows the first one, and
    // an offset of one page width shows the second.
    static double offsetOf(const WyxClassListContainerController& page) {
        return page.scrollView()->contentOffset().x;
    }
    // Text is given only while an overlay is showing. One that has finished reads as "", so a
    // notice must be read before the clock is moved past it.
    static std::string overlayText() {
        const auto* overlay = platform::StatusOverlay::current();
        return overlay && overlay->isShowing() && overlay->last() ? overlay->last()->text : "";
    }
    // The error view may exist and still not be seen, so it counts only when it is neither hidden
    // nor taken out of its parent.
    static bool errorShows(const TemplateViewController& page) {
        const auto& view = page.networkErrorView();
        return view && !view->isHidden() && view->superview();
    }
    std::optional<platform::Color> barColour() {
        return UINavigationController_Extension::getNavigationBarBarTintColor(*nav);
    }
};

TEST_F(OlderClassTabTest, NoClassShowsTheEnrolmentPageAloneWhichToggleLeavesInPlace) {
    answerClasses(json::array());
    auto page = open();
    // The list request is an array by position: the second element is the text "0" and the fourth
    // is the paging object. The tab asks for page 0 with size 1, as it shows a single class.
    const auto sent = gateway().recorder().callsOf(kOlderClassTabClasses).back().bodyJson;
    EXPECT_EQ(sent.at(1), "0");
    EXPECT_EQ(sent.at(3)["current_page"], 0);
    EXPECT_EQ(sent.at(3)["page_size"], 1);
    ASSERT_EQ(page->childViewControllers().size(), 1u);
    const auto* signUp = page->childViewControllers().front().get();
    EXPECT_EQ(madeAs(signUp), WyxClassListContainerController::kSignUpClassName);
    // With no class the argument is still passed, as null, rather than left out.
    EXPECT_EQ(argumentsOf(signUp), json({{"trainClass", nullptr}}));
    EXPECT_EQ(page->trainVC(), nullptr);
    EXPECT_TRUE(shows(kEnrolmentPage)) << screen();
    // The content is exactly one page wide, so there is nothing to scroll to, and the toggle below
    // must leave the offset at 0.
    EXPECT_EQ(page->scrollView()->contentSize().width, page->scrollView()->bounds().width());
    // The enrolment page's toggle reaches the container through its listener.
    const auto* record = KibPageRegistry::shared().recordOf(signUp);
    auto toggling = record->links.listenerAs<WyxClassListToggling>();
    // The cast gives the address of the container's listener part, which can differ from the
    // address of the page object itself, so the two pointers can be compared.
    ASSERT_EQ(toggling.get(), static_cast<WyxClassListToggling*>(page.get()));
    toggling->toggle();
    advance();
    EXPECT_EQ(offsetOf(*page), 0);
}

TEST_F(OlderClassTabTest, OneClassShowsTheCardFirstFilledInTwoStepsAndTogglesBothWays) {
    // Holding the extra information back keeps the card in its first step, where only the class
    // from the list is known. The hold must be in place before the page is pushed.
    gateway().gate().hold(kExtra, json::array());
    // The page is pushed by hand because the fixture's push() ends in advance(), while here one
    // call stays held. runUntil() moves the clock turn by turn until both child pages are there.
    auto page = std::dynamic_pointer_cast<WyxClassListContainerController>(
        KibPageRegistry::shared().pageWithClassName(WyxClassListContainerController::kClassName));
    nav->pushViewController(page, false);
    ASSERT_TRUE(runUntil([&] { return page->childViewControllers().size() == 2; }));
    auto card = page->trainVC();
    ASSERT_TRUE(card);
    EXPECT_EQ(page->childViewControllers().front(), card);
    // The top block at once, from the class.
    EXPECT_TRUE(shows("\"主办单位:集团公司党校\"")) << screen();
    EXPECT_TRUE(shows("\"2026-12-14至2026-12-21 共7天\"")) << screen();
    EXPECT_TRUE(shows("\"集团党校三号教学楼201\"")) << screen();
    EXPECT_EQ(card->stateImgView()->image()->name(), WyxClassListTrainController::kEnrollImage);
    // The contact is not part of the class in the list, so its label stays empty until the held
    // reply is released.
    EXPECT_TRUE(card->contactNameLabel()->text().empty());
    // The bottom block once the extra information arrives.
    gateway().gate().release(kExtra);
    advance();
    // The second request names the class of the card first and then the signed-in user.
    EXPECT_EQ(gateway().recorder().callsOf(kExtra).back().bodyJson, json({"c1001", kUser}));
    EXPECT_TRUE(shows("\"联系人:王芳\"")) << screen();
    EXPECT_TRUE(shows("\"0731-88880001\"")) << screen();
    // The server's dates are the days as text, shown as they come.
    EXPECT_TRUE(shows("\"2026-12-14\"")) << screen();
    EXPECT_TRUE(shows("\"2026-12-11\"")) << screen();
    EXPECT_FALSE(shows("1765")) << screen();
    // The enrolment page one page further, given the card's class.
    const auto& signUp = page->signUpVC();
    EXPECT_EQ(madeAs(signUp.get()), WyxClassListContainerController::kSignUpClassName);
    // The enrolment page gets the class of the card here, where the tab without a class passed
    // null.
    EXPECT_EQ(argumentsOf(signUp.get())["trainClass"]["class_id"], "c1001");
    const double width = page->scrollView()->bounds().width();
    // The card fills 0 to `width` and the enrolment page `width` to twice that, so the content is
    // two pages wide and one switch moves the offset by exactly one width.
    EXPECT_EQ(signUp->view()->frame().minX(), width);
    EXPECT_EQ(page->scrollView()->contentSize().width, 2 * width);
    // Text scrolled out of view is not part of the screen's text, so shows() tells which of the
    // two pages is in front although both are children.
    EXPECT_FALSE(shows(kEnrolmentPage));

    ASSERT_TRUE(tap("去报名"));
    advance();
    EXPECT_EQ(offsetOf(*page), width);
    EXPECT_TRUE(shows(kEnrolmentPage)) << screen();
    EXPECT_FALSE(shows("主办单位"));
    // The enrolment page's own switch brings the card back.
    ASSERT_TRUE(tap("切换"));
    advance();
    EXPECT_EQ(offsetOf(*page), 0);
    EXPECT_TRUE(shows("主办单位")) << screen();
}

TEST_F(OlderClassTabTest, TheCardsButtonsOpenTheirPagesAndAClassUnderReviewRefusesThem) {
    auto page = open();
    // The class name on the card is a button as well and opens the enrolment details. Role 4 gets
    // the sign-up button there.
    ASSERT_TRUE(tap("新任干部培训班"));
    advance();
    EXPECT_EQ(madeAs(top()), "SignupDetailViewController");
    EXPECT_EQ(argumentsOf(top()), json({{"classId", "c1001"}, {"showSignupButton", true}}));
    // Each opened page is popped again, because the next tap looks for its button on the card.
    nav->popViewControllerAnimated(false);
    advance();
    ASSERT_TRUE(tap("签到"));
    advance();
    EXPECT_EQ(madeAs(top()), "WyxStuSignMainController");
    nav->popViewControllerAnimated(false);
    advance();
    ASSERT_TRUE(tap("进入培训班"));
    advance();
    EXPECT_EQ(madeAs(top()), "WyxClassMainViewController");
    nav->popViewControllerAnimated(false);
    advance();

    // The reply is changed first and the same page then loads again, so this also shows that an
    // existing card takes over the new state.
    answerClasses(json::array({demoClass(1, 4)}));
    page->loadDataAgain();
    advance();
    EXPECT_EQ(page->trainVC()->stateImgView()->image()->name(),
              WyxClassListTrainController::kCheckedImage);
    for (const char* button : {"签到", "评估", "进入培训班"}) {
        ASSERT_TRUE(tap(button));
        // The notice is read straight after the tap, since overlayText() gives "" once the overlay
        // is gone. Only then does the clock move, which would let a wrongly opened page come up
        // before the top page is checked.
        EXPECT_EQ(overlayText(), kUnderReview) << button;
        advance(2);
        EXPECT_EQ(top(), page.get()) << button;
    }
    // State 2 has the same picture as state 1, yet its buttons work. The picture therefore does
    // not tell whether a tap is refused; only the value 1 does that.
    answerClasses(json::array({demoClass(2, 4)}));
    page->loadDataAgain();
    advance();
    EXPECT_EQ(page->trainVC()->stateImgView()->image()->name(),
              WyxClassListTrainController::kCheckedImage);
    ASSERT_TRUE(tap("评估"));
    advance();
    EXPECT_EQ(madeAs(top()), "WyxEvaluateStuParentController");
}

TEST_F(OlderClassTabTest, ADetailWithoutContactsShowsNoneAndAFailedOneSaysSo) {
    // The reply carries the two enrolment dates but no contact at all, so the dates must appear
    // while both contact labels fall back to their text for none.
    gateway().answers().set(
        kExtra, demo::ServiceAnswer::withPayload(
                    {{"signupEndDate", "2026-12-10"}, {"signupBegDate", "2026-12-15"}}));
    auto page = open();
    EXPECT_TRUE(shows("\"联系人:暂无\"")) << screen();
    EXPECT_EQ(page->trainVC()->contactLabel()->text(), "暂无");
    EXPECT_TRUE(shows("\"2026-12-10\"")) << screen();
    EXPECT_TRUE(shows("\"2026-12-15\"")) << screen();

    gateway().answers().set(kExtra, demo::ServiceAnswer::failure(500, "忙"));
    // The card asks again by itself, without the list being loaded, so only the second step of its
    // filling fails.
    page->trainVC()->requestExtraClassInfo();
    settle();
    EXPECT_EQ(overlayText(), WyxClassListTrainController::kDetailFailed);
    // After the failure the label reads as it did before it: the failure is told by the overlay,
    // not by the contact.
    EXPECT_EQ(page->trainVC()->contactLabel()->text(), "暂无");
}

TEST_F(OlderClassTabTest, AnEnrolmentElsewhereReloadsTheTabAndPopsBackToIt) {
    auto page = open();
    // The page is kept so that it can be compared by pointer after the reload.
    const auto signUp = page->signUpVC();
    ASSERT_TRUE(tap("进入培训班"));
    advance();
    ASSERT_NE(top(), page.get());
    // Opening the tab has already sent a request, so the count is taken here. One more afterwards
    // proves that the notice caused exactly one reload.
    const auto before = callsOf(kOlderClassTabClasses);
    // The empty list must be set before the notice is posted, as the reload it causes asks for the
    // list at once.
    answerClasses(json::array());
    platform::NotificationCenter::defaultCenter().post(
        WyxClassListContainerController::kReloadNotification);
    advance();
    EXPECT_EQ(top(), page.get());
    EXPECT_EQ(callsOf(kOlderClassTabClasses), before + 1);
    // The enrolment page alone now, the same one as before.
    ASSERT_EQ(page->childViewControllers().size(), 1u);
    // Equal pointers show that the container moved its enrolment page to the front instead of
    // making a new one, so whatever that page holds survives the reload.
    EXPECT_EQ(page->childViewControllers().front(), signUp);
    EXPECT_TRUE(shows(kEnrolmentPage)) << screen();
}

TEST_F(OlderClassTabTest, AFailedListCoversTheChildPagesWithTheErrorViewUntilItsReload) {
    auto page = open();
    ASSERT_EQ(page->childViewControllers().size(), 2u);
    // One answer is a failure the server reports and the other is a body that cannot be parsed.
    // Both must end in the error view, and both must leave the two child pages in place
    // underneath.
    for (const auto& answer :
         {demo::ServiceAnswer::failure(500, "忙"), demo::ServiceAnswer::raw("{not json")}) {
        gateway().answers().set(kOlderClassTabClasses, answer);
        page->loadDataAgain();
        advance();
        EXPECT_TRUE(errorShows(*page));
        EXPECT_EQ(page->childViewControllers().size(), 2u);
    }
    // With the failing answer removed, the demo's class comes back. The same loadDataAgain() call
    // must then hide the error view and uncover the card.
    gateway().answers().remove(kOlderClassTabClasses);
    page->loadDataAgain();
    advance();
    EXPECT_FALSE(errorShows(*page));
    EXPECT_TRUE(shows("主办单位")) << screen();
}

// The bar belongs to the navigation controller shared by all pages, so the tab has to colour it
// again when it returns from a pushed page and give the old colour back when it leaves.
TEST_F(OlderClassTabTest, TheBarTurnsBlueOnScreenAndBackWhenTheTabIsPopped) {
    auto page = open();
    EXPECT_EQ(barColour(), platform::Color::fromRGB255(3, 169, 244));
    ASSERT_TRUE(tap("更多培训班"));
    advance();
    EXPECT_EQ(madeAs(top()), "WyxClassListMoreController");
    nav->popViewControllerAnimated(false);
    advance();
    EXPECT_EQ(barColour(), platform::Color::fromRGB255(3, 169, 244));
    ASSERT_TRUE(driver.back().ok);
    advance();
    EXPECT_EQ(top(), root.get());
    EXPECT_EQ(barColour(), platform::Color::colorWithWhite(25.0 / 255.0));
    // The "mine" button pushes the mine page.
    push(page);
    // This button has no title, so it is found by the name of its picture.
    ASSERT_TRUE(tap("image:nav_btn_me_normal"));
    advance();
    EXPECT_EQ(madeAs(top()), WyxClassListContainerController::kMineClassName);
}

}  // namespace
