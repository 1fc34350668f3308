// The online course page against the demo: items, introduction and progress loaded in turn,
// the chapter saved for the task started by itself, videos followed by the next chapter, the
// session ended only when the trainee leaves, and the progress answers counted per pass.
#include "app/course/online/WyxRevCourseViewController.h"

#include <gtest/gtest.h>

#include "app/course/detail/WyxCourseDetailFuncView.h"
#include "app/course/detail/WyxCourseDetailIntroViewController.h"
#include "app/course/online/WyxRevCourseContentDocController.h"
#include "app/course/online/WyxRevCourseContentVideoController.h"
#include "app/course/online/WyxRevCourseContentWebController.h"
#include "app/framework/web/WyxProgressWebView.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/net/NetworkSettings.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "tests/app/course/online/OnlineCoursePageFixture.h"

namespace {

using nlohmann::json;
using Events = std::vector<std::string>;
using namespace course::test;

class OnlineCoursePageTest : public OnlineCoursePageFixture {
  protected:
    void twoClips() {
        gateway().answers().set(kItems, demo::ServiceAnswer::withPayload(
                                            json::array({clipJson("c1"), clipJson("c2")})));
    }
    // Fails the read-back of one resource while `failing` holds.
    void failReadBackOf(const std::string& resource, std::shared_ptr<bool> failing) {
        gateway().stateful().add(
            kReadBack,
            [resource, failing](demo::StatefulCall& call) -> std::optional<demo::ServiceAnswer> {
                if (*failing && call.payload[1] == resource) {
                    return demo::ServiceAnswer::failure(10014, "服务异常");
                }
                return std::nullopt;
            });
    }
    bool errorShown() const {
        return page->networkErrorView() && !page->networkErrorView()->isHidden();
    }
};

TEST_F(OnlineCoursePageTest, ItemsThenIntroThenProgressThenTheStripWithTheFirstChapterPlaying) {
    open();
    EXPECT_EQ(gateway().recorder().callsOf(kItems).back().bodyJson, json({"r3001"}));
    EXPECT_EQ(gateway().recorder().callsOf(kIntro).back().bodyJson, json({{"r3001"}, "10001"}));
    // The item of another type is left out.
    EXPECT_EQ(page->detailCourses().size(), 5u);
    EXPECT_EQ(callsOf(kReadBack), 5u);
    EXPECT_EQ(overlays(),
              (Events{"busy 获取本课列表中", "busy 获取本课简介中", "busy 获取课件进度中"}));
    EXPECT_EQ(page->titleLabel()->text(), "数字化转型概论");
    EXPECT_TRUE(nav->isNavigationBarHidden());
    ASSERT_TRUE(page->funcView());
    EXPECT_TRUE(shows("第一讲 为什么要转型") && shows("互动练习") && !shows("附件包")) << screen();

    // Nothing saved: the first chapter plays by itself, the original stream, never elsewhere.
    auto video = page->videoVC();
    ASSERT_TRUE(video);
    EXPECT_EQ(page->currentVC(), video);
    EXPECT_EQ(video->streamPlayer()->contentURL(), proxy("/home/file/voice.mp3?q=source"));
    EXPECT_EQ(video->streamPlayer()->playbackState(), platform::MoviePlaybackState::Playing);
    EXPECT_FALSE(video->streamPlayer()->allowsAirPlay());
    EXPECT_EQ(studyEvents().front(), "start r3001-1 ");
    // The stored 100 ms of the first item read back as minutes.
    EXPECT_NEAR(page->detailCourses()[0]->progress(), 100.0 / 60000, 1e-6);

    ASSERT_TRUE(tap("简介"));
    advance();
    EXPECT_EQ(page->introVC()->textLabel()->text(),
              "本课从为什么转型讲起，介绍数字化转型的路径、方法与常见误区。");
}

TEST_F(OnlineCoursePageTest, AnIntroWithoutContentReadsNoneAndNoPlayableItemShowsTheEmptyView) {
    open("r3003");
    ASSERT_TRUE(page->funcView());
    ASSERT_TRUE(tap("简介"));
    advance();
    EXPECT_EQ(page->introVC()->textLabel()->text(), "无");

    gateway().recorder().clear();
    gateway().answers().set(kItems, demo::ServiceAnswer::withPayload(json::array(
                                        {{{"name", "附件"}, {"resourceid", "x"}, {"type", 9}}})));
    open("r9");
    EXPECT_TRUE(shows("暂无课程内容")) << screen();
    EXPECT_EQ(callsOf(kIntro), 0u);
    EXPECT_EQ(callsOf(kReadBack), 0u);
    ASSERT_TRUE(tap("btn_back_normal"));
    advance();
    EXPECT_NE(top(), page.get());
}

TEST_F(OnlineCoursePageTest, TheSavedIndexTwoStartsTheThirdItemAndOnePastTheItemsTheFirst) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setInteger(2, kTaskId);
    open();
    EXPECT_EQ(currentResource(), "r3001-3");
    EXPECT_EQ(page->currentVC(), page->docVC());
    EXPECT_FALSE(page->videoVC());
    EXPECT_TRUE(studyEvents().empty());
    ASSERT_TRUE(tap("btn_back_normal"));
    advance();

    defaults.setInteger(5, kTaskId);
    open();
    EXPECT_EQ(currentResource(), "r3001-1");
    EXPECT_EQ(defaults.integerForKey(kTaskId), 0);
}

TEST_F(OnlineCoursePageTest, AfterAVideoTheNextChapterStartsAndAfterTheLastNothing) {
    twoClips();
    open("r-clips");
    ASSERT_EQ(currentResource(), "c1");
    const double length = page->videoVC()->streamPlayer()->duration();
    ASSERT_NEAR(length, 2, 0.2);
    advance(length + 0.5);
    EXPECT_EQ(currentResource(), "c2");
    EXPECT_EQ(platform::UserDefaults::standard().integerForKey(kTaskId), 1);
    EXPECT_EQ(page->videoVC()->streamPlayer()->playbackState(),
              platform::MoviePlaybackState::Playing);
    // The later video starts at its beginning and counts from there.
    advance(length + 0.5);
    EXPECT_EQ(currentResource(), "c2");
    EXPECT_EQ(platform::UserDefaults::standard().integerForKey(kTaskId), 1);
    ASSERT_TRUE(tap("btn_back_normal"));
    advance();
    // Each video's whole length in milliseconds, the second counted from its own start.
    const auto records = studyRecords();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0], "start c1 ");
    EXPECT_EQ(records[1], "end c1 demo-trace-0001");
    EXPECT_EQ(records[2], "start c2 ");
    EXPECT_EQ(records[3].rfind("end c2 ", 0), 0u) << records[3];
    EXPECT_NEAR(progressSent("c1"), length * 1000, 1);
    EXPECT_NEAR(progressSent("c2"), length * 1000, 1);
}

TEST_F(OnlineCoursePageTest, TheLastChapterPlayedAgainCountsBothViewingsAndAPageOverItEnds) {
    gateway().answers().set(kItems,
                            demo::ServiceAnswer::withPayload(json::array({clipJson("c1")})));
    open("r-clips");
    ASSERT_EQ(currentResource(), "c1");
    const auto player = page->videoVC()->streamPlayer();
    const double length = player->duration();
    advance(length + 0.5);  // the last chapter ends: nothing follows
    player->pressPlay();    // and it plays again from its start
    advance(1);
    // A page presented over the course page stops the video and ends its session.
    nav->presentViewController(platform::make<platform::ViewController>(), false, nullptr);
    advance();
    EXPECT_EQ(studyRecords(), (Events{"start c1 ", "end c1 demo-trace-0001"}));
    EXPECT_NEAR(progressSent("c1"), (length + 1) * 1000, 150);
}

TEST_F(OnlineCoursePageTest, OnlyLeavingTheStackEndsTheSessionAndTheNavigationBarComesBack) {
    gateway().answers().set(kItems,
                            demo::ServiceAnswer::withPayload(json::array({videoJson(0, "c1")})));
    open("r-lecture");
    // A page pushed on top ends nothing.
    push(platform::make<platform::ViewController>());
    EXPECT_EQ(studyEvents(), (Events{"start c1 "}));
    nav->popViewControllerAnimated(false);
    advance();
    EXPECT_EQ(studyEvents(), (Events{"start c1 "}));

    ASSERT_TRUE(tap("btn_back_normal"));
    advance();
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_EQ(studyRecords(), (Events{"start c1 ", "end c1 demo-trace-0001"}));
    EXPECT_GT(progressSent("c1"), 2000);
}

TEST_F(OnlineCoursePageTest, AChapterTapEndsTheSessionBeforeTheNextItemIsHandedOver) {
    open();
    ASSERT_TRUE(tap("在线阅读"));
    advance();
    EXPECT_EQ(platform::UserDefaults::standard().integerForKey(kTaskId), 3);
    EXPECT_EQ(page->currentVC(), page->webVC());
    EXPECT_EQ(page->webVC()->webView()->URL(),
              platform::Settings::shared().string("community.address") + "/kib/app/lesson.html");
    EXPECT_EQ(studyRecords(),
              (Events{"start r3001-1 ", "end r3001-1 demo-trace-0001", "start r3001-4 "}));
    EXPECT_GT(progressSent("r3001-1"), 0);
}

TEST_F(OnlineCoursePageTest, EachFailedStepShowsItsTextAndTheReloadStartsAtTheItems) {
    gateway().answers().set(kItems, demo::ServiceAnswer::failure(500, "服务器忙"));
    open();
    EXPECT_TRUE(errorShown());
    EXPECT_EQ(overlays().back(), "info 获取本课列表失败");

    gateway().answers().remove(kItems);
    gateway().answers().set(kIntro, demo::ServiceAnswer::failure(500, "服务器忙"));
    ASSERT_TRUE(tap("重新加载"));
    advance();
    EXPECT_EQ(overlays().back(), "info 获取本课简介失败");
    EXPECT_EQ(callsOf(kReadBack), 0u);
    EXPECT_FALSE(page->funcView());

    gateway().answers().remove(kIntro);
    ASSERT_TRUE(tap("重新加载"));
    advance();
    EXPECT_EQ(callsOf(kItems), 3u);
    EXPECT_TRUE(page->funcView());
    EXPECT_FALSE(errorShown());
}

// With no network the error view lies below the page's own title bar: the trainee leaves by
// its back button.
TEST_F(OnlineCoursePageTest, WithNoNetworkTheBackButtonAboveTheErrorViewStillLeaves) {
    platform::net::NetworkSettings::shared().switchAllOff();
    open();
    ASSERT_TRUE(errorShown());
    EXPECT_GE(page->networkErrorView()->frame().minY(), page->titleContainerView()->frame().maxY());
    ASSERT_TRUE(tap("btn_back_normal"));
    advance();
    EXPECT_EQ(top(), root.get());
    platform::net::NetworkSettings::shared().restoreFromOff();
}

TEST_F(OnlineCoursePageTest, ProgressAnswersCountOnlyTowardTheirOwnPass) {
    auto failing = std::make_shared<bool>(true);
    failReadBackOf("r3001-4", failing);
    // The last item's answers wait, so the first pass's arrives while the second pass runs.
    gateway().gate().hold(kReadBack, json::array({nullptr, "r3001-5"}));
    page = platform::make<WyxRevCourseViewController>();
    page->setTask(makeModel<WyxRevTask>(json{{"id", kTaskId}, {"resId", "r3001"}}));
    nav->pushViewController(page, false);
    EXPECT_TRUE(runUntil([&] { return gateway().gate().waiting() == 1 && errorShown(); }));
    EXPECT_EQ(overlays().back(), "info 获取课件进度失败");

    page->reloadData();
    EXPECT_TRUE(runUntil([&] { return gateway().gate().waiting() == 2; }));
    gateway().gate().release(kReadBack);
    advance();
    // Four of the second pass answered and one failed: the first pass's late answer does not
    // complete it.
    EXPECT_EQ(callsOf(kReadBack), 10u);
    EXPECT_FALSE(page->funcView());
    EXPECT_FALSE(page->currentVC());

    *failing = false;
    ASSERT_TRUE(tap("重新加载"));
    advance();
    EXPECT_TRUE(page->funcView());
    EXPECT_EQ(currentResource(), "r3001-1");
}

}  // namespace
