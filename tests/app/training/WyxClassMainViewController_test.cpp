// The face-to-face class home against the demo: the class information applied once and in
// order (role, slots, red point, questionnaire, analysis), the buttons as a person taps them,
// the analysis page in its own container, and a failed reply leaving the fixed buttons.
#include "app/training/main/WyxClassMainViewController.h"

#include <gtest/gtest.h>

#include "app/session/extensions/UIButton_RedPoint.h"
#include "app/training/main/ClassAnalysisViewController.h"
#include "app/training/model/KibClass.h"
#include "app/training/online/WyxOnlineRevNavigationController.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "tests/app/training/TrainingPageFixture.h"

using nlohmann::json;

namespace {

constexpr const char* kClassMainPageClassInfo = "kib.class.new_classinfo";

class WyxClassMainTest : public training::test::TrainingPageFixture {
  protected:
    // The class is set before the push, because the push already loads the page and sends its
    // request. The role given here is what the page works with until a reply brings another; the
    // default of 0 makes it visible when the reply has changed it.
    std::shared_ptr<WyxClassMainViewController> open(const std::string& id, long long role = 0) {
        auto klass = std::make_shared<KibClass>();
        klass->setClass_id(id);
        klass->setClass_name("班级" + id);
        klass->setUserRoleCode(role);
        page = platform::make<WyxClassMainViewController>();
        page->setMainClass(klass);
        push(page);
        return page;
    }
    // The switches are the texts "0" and "1" and the role is two-digit text, while the number of
    // new topics is a real number. `trainId` stays "c7" even when another class is opened.
    static json info(const char* pick, const char* job, const char* course, const char* role,
                     const char* questionnaire = "0", int newTopics = 0) {
        return {{"trainId", "c7"},         {"isPick", pick},
                {"isOpenJob", job},        {"isOpenCourse", course},
                {"userRoleCode", role},    {"hasQuestionnare", questionnaire},
                {"newTopCount", newTopics}};
    }
    void answer(json payload) {
        gateway().answers().set(kClassMainPageClassInfo,
                                demo::ServiceAnswer::withPayload(std::move(payload)));
    }
    // A hidden slot and a blank one are told apart: a slot that is on screen without a function
    // gives "", one that is not shown gives "(hidden)".
    std::vector<std::string> slotTitles() const {
        std::vector<std::string> titles;
        for (std::size_t i = 0; i < 3; ++i) {
            const auto& slot = page->topBtns()[WyxClassMainViewController::kFirstSlot + i];
            titles.push_back(slot->isHidden() ? "(hidden)" : slot->currentTitle());
        }
        return titles;
    }
    // The titles are joined in the order of the buttons, so one comparison checks both which
    // buttons exist and where they stand.
    std::string bottomTitles() const {
        std::string out;
        for (const auto& b : page->bottomBtns())
            out += (out.empty() ? "" : " ") + b->currentTitle();
        return out;
    }

    // The page opened last, which the helpers above read. Holding it keeps it usable while other
    // pages cover it; the next open() replaces it.
    std::shared_ptr<WyxClassMainViewController> page;
};

TEST_F(WyxClassMainTest, TheDemoClassShowsThreeSlotsTheRedPointAndTheQuestionnaireFirst) {
    open("c1001");
    EXPECT_EQ(gateway().recorder().callsOf(kClassMainPageClassInfo).back().bodyJson,
              json({kUser, "c1001"}));
    // The class was opened with role 0, so the 4 can only come from the reply.
    EXPECT_EQ(page->mainClass()->userRoleCode(), 4);
    EXPECT_EQ(slotTitles(), (std::vector<std::string>{"接送站", "作业", "课程"}));
    EXPECT_EQ(page->topBtns()[7]->imageForState(platform::control_state::Normal)->name(),
              "home_btn_course_normal");
    EXPECT_EQ(page->topAreaHeight(), 350);
    EXPECT_TRUE(UIButton_RedPoint::hasRedPoint(*page->topBtns()[2]));
    EXPECT_TRUE(shows("[论坛] (红点)")) << screen();
    EXPECT_EQ(bottomTitles(), "问卷 签到 评估 公告");
    // Four buttons share the row between 15-pt margins with 5-pt gaps.
    const double width = (page->view()->bounds().width() - 30 - 15) / 4;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto frame = page->bottomBtns()[i]->frame();
        EXPECT_NEAR(frame.minX(), 15 + static_cast<double>(i) * (width + 5), 0.01);
        EXPECT_EQ(frame.minY(), 30);
        EXPECT_EQ(frame.height(), 80);
    }
    EXPECT_FALSE(page->analysisBtn());  // a trainee has no analysis

    ASSERT_TRUE(tap("作业"));
    advance();
    EXPECT_EQ(madeAs(top()), "WyxHomeworkViewController");
    EXPECT_EQ(top()->navigationItem().title(), "培训班作业");
}

TEST_F(WyxClassMainTest, TheSlotsFillFromTheFirstWithTheOpenFunctionsInTheirFixedOrder) {
    struct Case {
        json reply;
        std::vector<std::string> slots;
        double height;
    };
    // The order is pick-up, homework, course, and a closed function leaves no gap: with pick-up
    // and course open, the course moves to the second slot. As soon as one function is open all
    // three slots are shown, the unused ones blank. With none open they are hidden and the top
    // area is 60 lower, 290 instead of 350.
    const Case cases[] = {
        {info("0", "0", "1", "04"), {"课程", "", ""}, 350},
        {info("1", "0", "1", "04"), {"接送站", "课程", ""}, 350},
        {info("0", "1", "0", "04"), {"作业", "", ""}, 350},
        {info("0", "0", "0", "04"), {"(hidden)", "(hidden)", "(hidden)"}, 290},
    };
    for (const auto& c : cases) {
        answer(c.reply);
        open("c7");
        EXPECT_EQ(slotTitles(), c.slots) << c.reply.dump();
        EXPECT_EQ(page->topAreaHeight(), c.height) << c.reply.dump();
        // Going back to the root lets each case start from the same stack, with no earlier class
        // home beneath it.
        nav->popToRootViewControllerAnimated(false);
        advance();
    }
    answer(info("0", "0", "1", "04"));
    open("c7");
    EXPECT_EQ(page->topBtns()[6]->imageForState(platform::control_state::Normal)->name(),
              "home_btn_work_normal");
    ASSERT_TRUE(tap("课程"));
    advance();
    EXPECT_EQ(madeAs(top()), "WyxCourseViewController");
    EXPECT_EQ(top()->navigationItem().title(), "课程");
    // A blank slot does nothing.
    nav->popViewControllerAnimated(false);
    advance();
    // The handler is called directly because tap() finds a button by its text, and a blank slot
    // has none.
    page->funcBtn1Clicked();
    advance();
    EXPECT_EQ(top(), page.get());
}

TEST_F(WyxClassMainTest, TheRoleDecidesTheQuestionnaireTheAnalysisAndTheRoutes) {
    // A lecturer gets no questionnaire button but the analysis.
    answer(info("0", "0", "0", "03", "1"));
    // The reply says that there is a questionnaire, yet role 3 gets no button for it: the flag
    // alone is not enough, the role must allow it too.
    open("c7");
    EXPECT_EQ(bottomTitles(), "签到 评估 公告");
    EXPECT_TRUE(page->analysisBtn());
    EXPECT_FALSE(UIButton_RedPoint::hasRedPoint(*page->topBtns()[2]));

    // A sponsor's sign-in is refused and opens nothing; its evaluation is the trainees' list.
    answer(info("0", "0", "0", "05"));
    open("c8");
    ASSERT_TRUE(tap("签到"));
    advance();
    EXPECT_EQ(top(), page.get());
    // An overlay is recorded as its kind followed by its text, so this also checks that the
    // refusal is shown as an error.
    EXPECT_EQ(overlays().back(), "error 签到只对学员开放");
    ASSERT_TRUE(tap("评估"));
    advance();
    EXPECT_EQ(madeAs(top()), "WyxRevEvaluateListController");
    EXPECT_FALSE(page->analysisBtn());
}

TEST_F(WyxClassMainTest, TheForumTapTakesTheRedPointAwayAndOpensTheBoardTitledWithTheClass) {
    open("c1001");
    ASSERT_TRUE(tap("论坛"));
    advance();
    EXPECT_EQ(madeAs(top()), "KibTopicViewController");
    EXPECT_EQ(argumentsOf(top()), json({{"courseId", "c1001"}, {"topicRequestType", "96"}}));
    EXPECT_EQ(top()->navigationItem().title(), "班级c1001");
    // The point is gone while the board is still on top, so the tap itself removes it. The check
    // after going back shows that returning does not bring it back.
    EXPECT_FALSE(UIButton_RedPoint::hasRedPoint(*page->topBtns()[2]));
    ASSERT_TRUE(driver.back().ok);
    advance();
    EXPECT_FALSE(shows("(红点)"));
    // The broadcast board gets the role as a number and as its two-digit text.
    ASSERT_TRUE(tap("公告"));
    advance();
    EXPECT_EQ(argumentsOf(top()), json({{"courseId", "c1001"},
                                        {"topicRequestType", "99"},
                                        {"userRoleCode", 4},
                                        {"userRole", "04"}}));
}

TEST_F(WyxClassMainTest, TheAnalysisOpensInItsOwnContainerAndItsCloseButtonBringsTheHomeBack) {
    // In the demo this class gives the user a role that has the analysis, unlike c1001.
    open("c1003");
    ASSERT_TRUE(page->analysisBtn());
    ASSERT_TRUE(driver.tapView(page->analysisBtn()).ok);
    advance();
    // The analysis is presented over the app's navigation controller instead of being pushed on
    // it, so the class home stays on top of its own stack and is there again once the container
    // closes.
    auto container = std::dynamic_pointer_cast<WyxOnlineRevNavigationController>(presented());
    ASSERT_TRUE(container);
    auto analysis = std::dynamic_pointer_cast<ClassAnalysisViewController>(
        container->viewControllers().front());
    ASSERT_TRUE(analysis);
    EXPECT_EQ(analysis->urlString(),
              platform::Settings::shared().string("community.address") +
                  "/kib/kib/admin/getTrainUserAnalysisInfoApp?trainId=c1003");
    EXPECT_TRUE(shows("学员分析")) << screen();
    auto close = analysis->navigationItem().leftBarButtonItem();
    // The close button is a view inside the bar item, and that view is what has to be tapped.
    ASSERT_TRUE(close && close->customView());
    ASSERT_TRUE(driver.tapView(close->customView()).ok);
    advance();
    EXPECT_FALSE(presented());
    EXPECT_EQ(top(), page.get());
}

TEST_F(WyxClassMainTest, TheAnalysisAddressCarriesTheClassIdAsOneQueryValue) {
    const std::string base = platform::Settings::shared().string("community.address") +
                             "/kib/kib/admin/getTrainUserAnalysisInfoApp?trainId=";
    EXPECT_EQ(WyxClassMainViewController::analysisAddress("c1003"), base + "c1003");
    // The characters & = # become %26 %3D %23. Left as they are, they would start a second
    // `trainId` parameter and cut the rest off as a fragment, so the page would be asked about
    // something other than the one id.
    EXPECT_EQ(WyxClassMainViewController::analysisAddress("c1&trainId=c2#x"),
              base + "c1%26trainId%3Dc2%23x");
}

TEST_F(WyxClassMainTest, AFailedClassInformationLeavesTheFixedButtonsWithTheGivenRole) {
    // The failure must be set before open(), since the class information is asked for as the page
    // is pushed.
    gateway().answers().set(kClassMainPageClassInfo,
                            demo::ServiceAnswer::failure(500, "班级信息不可用"));
    open("c1001");
    EXPECT_EQ(overlays().back(), "error 班级信息不可用");
    // Without a reply there is neither a questionnaire nor an optional slot, so the top area keeps
    // its lower height of 290.
    EXPECT_EQ(bottomTitles(), "签到 评估 公告");
    EXPECT_FALSE(page->analysisBtn());
    EXPECT_EQ(page->topAreaHeight(), 290);
    ASSERT_TRUE(tap("签到"));
    advance();
    // No reply has replaced the role 0 given by open(), and sign-in leads that role to the
    // administrators' page.
    EXPECT_EQ(madeAs(top()), "AdminSignMainController");
    nav->popViewControllerAnimated(false);
    advance();
    // The name opens the enrolment details, going back to the stack's first page.
    ASSERT_TRUE(tap("班级c1001"));
    advance();
    EXPECT_EQ(madeAs(top()), "SignupDetailViewController");
    const auto* record = KibPageRegistry::shared().recordOf(top());
    ASSERT_TRUE(record);
    // The record holds the origin weakly, so it is locked before the comparison. It must be the
    // first page of the stack, not the class home the tap came from.
    EXPECT_EQ(record->links.origin.lock().get(), nav->viewControllers().front().get());
    // Role 0 is offered the sign-up button just as role 4 is; the routes withhold it from role 6.
    EXPECT_EQ(argumentsOf(top())["showSignupButton"], true);
}

}  // namespace
