// The course page against the demo: the items kept and their progress read back, the tabs,
// the saved item loaded again, the study session ended in its place when the trainee changes
// item or leaves, and the progress store that makes a second visit resume the first.
#include "app/course/detail/WyxCourseDetailController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/course/detail/WyxCourseDetailDirectoryViewController.h"
#include "app/course/detail/WyxCourseDetailFuncView.h"
#include "app/course/detail/WyxCourseDetailIntroViewController.h"
#include "app/course/players/WyxCourseContentDocController.h"
#include "app/course/players/WyxCourseContentVideoController.h"
#include "app/session/UserDefault.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/net/NetworkSettings.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhotoBrowser.h"
#include "tests/app/course/CoursePageFixture.h"

namespace {

using nlohmann::json;
using Events = std::vector<std::string>;
using namespace course::test;

constexpr const char* kVideoRow = "第一节 倒闸操作演示";
constexpr const char* kDocumentRow = "第二节 操作手册";

class CourseDetailTest : public CoursePageFixture {
  protected:
    void TearDown() override {
        // The observer is the fixture itself and its block captures it, so it is removed before
        // the fixture is taken down.
        platform::NotificationCenter::defaultCenter().removeObserver(this);
        CoursePageFixture::TearDown();
    }
    // Pushes a course page and lets enough time pass for the delayed item request and its answers.
    // The title is made from the id, so cr104 reads 课程cr104. Calling it again replaces page with a
    // new visit.
    std::shared_ptr<WyxCourseDetailController> open(const std::string& courseId) {
        page = platform::make<WyxCourseDetailController>();
        page->setCourse(makeModel<KibCourse>(json{
            {"courseId", courseId}, {"title", "课程" + courseId}, {"courseDescription", "说明"}}));
        push(page);
        advance();
        return page;
    }
    void openPages() {
        // A failed assertion here ends only this helper; the test that called it carries on.
        ASSERT_TRUE(driver.tapView(page->rightDocVC()->imageView()));
        advance();
    }
    void closePages() {
        ASSERT_TRUE(tap("btn_back_normal"));
        advance();
    }
    // Runs `check` when the video player stops, as a session ends.
    void whenTheVideoStops(std::function<void()> check) {
        // The null object means that notifications from every player arrive, so the block picks
        // out the page's own video and its stopped state itself. The player is looked up each time
        // because it may not exist yet when the observer is added.
        platform::NotificationCenter::defaultCenter().addObserver(
            this, platform::MPMoviePlayerPlaybackStateDidChangeNotification, nullptr,
            [this, check](const platform::Notification&) {
                auto video = page ? page->rightVideoVC() : nullptr;
                if (video && video->streamPlayer() &&
                    video->streamPlayer()->playbackState() == platform::MoviePlaybackState::Stopped)
                    check();
            });
    }
    // The record as the demo lists it. The number goes through the app's own formatting, so 20000
    // is compared as "20000".
    static std::string sent(const std::string& resource, double value) {
        return "progress " + resource + " " + WyxCourseContentBaseViewController::numberText(value);
    }

    // Held here as well, so a page can still be examined after it has left the navigation stack.
    std::shared_ptr<WyxCourseDetailController> page;
};

// The progress record and the end go out on connections of their own, so the demo may receive
// them either way round; the start always comes first.
void expectStartThenProgressAndEnd(const Events& events, const std::string& item,
                                   const std::string& progressRecord) {
    // Fatal, because the lines below index all three events.
    ASSERT_EQ(events.size(), 3u);
    // The start has no trace id yet, hence the trailing space; the end carries the one it was
    // given.
    EXPECT_EQ(events.front(), "start " + item + " ");
    EXPECT_THAT(
        (Events{events[1], events[2]}),
        ::testing::UnorderedElementsAre(progressRecord, "end " + item + " demo-trace-0001"));
}

TEST_F(CourseDetailTest, TheItemsAreAskedForOnlyATenthOfASecondAfterThePageIsMade) {
    page = platform::make<WyxCourseDetailController>();
    page->setCourse(makeModel<KibCourse>(json{{"courseId", "cr104"}}));
    // Pushed by hand instead of through open(), which would let the delay run out before the count
    // of 0 could be checked.
    nav->pushViewController(page, false);
    settle();
    EXPECT_EQ(callsOf(kItems), 0u);
    platform::RunLoop::main().runFor(0.1);
    settle();
    EXPECT_EQ(callsOf(kItems), 1u);
    EXPECT_EQ(overlays().front(), "busy 获取课件进度中");
}

TEST_F(CourseDetailTest, TheVideoAndDocumentItemsShowUnderTheTabsWithTheSavedItemLoaded) {
    open("cr104");
    EXPECT_EQ(gateway().recorder().callsOf(kItems).back().bodyJson, json({"cr104"}));
    // One read-back for each of the two items shown.
    EXPECT_EQ(callsOf(kReadBack), 2u);
    ASSERT_TRUE(page->funcView());
    EXPECT_EQ(page->funcView()->currentIndex(), 0u);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_TRUE(shows(kVideoRow) && shows(kDocumentRow) && shows("章节") && shows("简介"))
        << screen();
    EXPECT_EQ(page->titleLabel()->text(), "课程cr104");
    // No saved index: the first item waits in its player for play.
    auto video = page->rightVideoVC();
    ASSERT_TRUE(video);
    EXPECT_EQ(platform::Json::text(video->courseDetail()->resourceid()), "r701");
    // The address is the proxied one, and the player has it before play is pressed, as the stopped
    // state below confirms.
    EXPECT_EQ(video->streamPlayer()->contentURL(), proxy("/home/file/lecture.mp3?q=720"));
    EXPECT_EQ(video->streamPlayer()->playbackState(), platform::MoviePlaybackState::Stopped);
    EXPECT_FALSE(page->rightDocVC());
    // Loading the saved item counts as a pick and is reported under the row's title, although
    // nobody tapped it.
    const auto picks = platform::AnalyticsClient::shared().eventsNamed("iOS_Course");
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].label, kVideoRow);

    ASSERT_TRUE(tap("简介"));
    advance();
    EXPECT_EQ(page->funcView()->currentIndex(), 1u);
    EXPECT_EQ(page->introVC()->textLabel()->text(), "说明");
    // Picking the picked video again reports nothing.
    ASSERT_TRUE(tap("章节"));
    advance();
    ASSERT_TRUE(tap(kVideoRow));
    advance();
    EXPECT_EQ(platform::AnalyticsClient::shared().eventsNamed("iOS_Course").size(), 1u);
}

TEST_F(CourseDetailTest, ACourseWithWebItemsOnlyHasNoDataAndCanStillBeLeft) {
    open("cr105");
    EXPECT_TRUE(shows(WyxCourseDetailController::kNoItems)) << screen();
    // No item is kept, so there is nothing to read back, and the tabs are not built either.
    EXPECT_EQ(callsOf(kReadBack), 0u);
    EXPECT_FALSE(page->funcView());
    ASSERT_TRUE(tap("btn_back_normal"));
    advance();
    EXPECT_EQ(top(), root.get());
}

TEST_F(CourseDetailTest, AFailedReadBackShowsTheNetworkErrorUntilAReloadSucceeds) {
    // Shared with the handler held by the gateway, so the test can switch the failure off later
    // without replacing the handler.
    auto failing = std::make_shared<bool>(true);
    gateway().stateful().add(
        kReadBack, [failing](demo::StatefulCall& call) -> std::optional<demo::ServiceAnswer> {
            // Only r702 fails while r701 is answered normally: one missing progress is enough to
            // hold back the whole page.
            if (*failing && call.payload[1] == "r702") {
                return demo::ServiceAnswer::failure(10014, "服务异常");
            }
            // No answer from here means the demo gives its usual one.
            return std::nullopt;
        });
    open("cr104");
    EXPECT_FALSE(page->funcView());
    EXPECT_TRUE(page->networkErrorView() && !page->networkErrorView()->isHidden());
    EXPECT_EQ(overlays().back(), "info 获取课件进度失败");

    *failing = false;
    ASSERT_TRUE(tap("重新加载"));
    advance();
    // The reload starts over instead of repeating only the failed part: two item requests in all,
    // and 2 + 2 = 4 read-backs.
    EXPECT_EQ(callsOf(kItems), 2u);
    EXPECT_EQ(callsOf(kReadBack), 4u);
    ASSERT_TRUE(page->funcView());
    EXPECT_TRUE(page->networkErrorView()->isHidden());
    EXPECT_TRUE(shows(kDocumentRow)) << screen();
}

// With no network the error view lies below the page's own title bar: the trainee leaves by
// its back button.
TEST_F(CourseDetailTest, WithNoNetworkTheBackButtonAboveTheErrorViewStillLeaves) {
    platform::net::NetworkSettings::shared().switchAllOff();
    open("cr104");
    ASSERT_TRUE(page->networkErrorView() && !page->networkErrorView()->isHidden());
    EXPECT_GE(page->networkErrorView()->frame().minY(), page->titleContainerView()->frame().maxY());
    ASSERT_TRUE(tap("btn_back_normal"));
    advance();
    EXPECT_EQ(top(), root.get());
    // The network settings are shared, so the switch is turned back on for the tests that follow.
    platform::net::NetworkSettings::shared().restoreFromOff();
}

TEST_F(CourseDetailTest, ADocumentPickedWhileAVideoPlaysEndsTheSessionAfterItHasItsItem) {
    open("cr104");
    playFor(20);
    // Set inside the stop notification, so it tells both that the video stopped and that the
    // document player already held r702 at that moment.
    bool checked = false;
    whenTheVideoStops([&] {
        auto document = page->rightDocVC();
        checked = document && document->courseDetail() &&
                  platform::Json::text(document->courseDetail()->resourceid()) == "r702";
    });
    ASSERT_TRUE(tap(kDocumentRow));
    advance();
    EXPECT_TRUE(checked);
    // Twenty seconds of play are sent as 20000 milliseconds for the video, not for the document
    // just picked.
    expectStartThenProgressAndEnd(studyEvents(), "r701", sent("r701", 20000));
    // The picked row's index is stored under the course id, which is what a later visit starts
    // from.
    EXPECT_EQ(platform::UserDefaults::standard().integerForKey("cr104"), 1);
    // The document player is in front.
    EXPECT_EQ(page->contentView()->subviews().back(), page->rightDocVC()->view());
}

TEST_F(CourseDetailTest, AnotherVideoEndsTheSessionBeforeItIsHandedOver) {
    // A course of two videos, so that both items go to the same player, unlike a video followed by
    // a document.
    gateway().answers().set(kItems, demo::ServiceAnswer::withPayload(
                                        json::array({videoJson(0, "r901"), videoJson(0, "r902")})));
    open("cr9");
    playFor(6);
    std::string heldAtStop;
    whenTheVideoStops([&] {
        // Read while the video stops. The one player serves both items, so had r902 been handed
        // over first, the closing records would name the wrong video. An empty string would mean
        // that it never stopped.
        heldAtStop =
            platform::Json::text(page->rightVideoVC()->courseDetail()->resourceid()).value_or("");
    });
    ASSERT_TRUE(tap("视频r902"));
    advance();
    EXPECT_EQ(heldAtStop, "r901");
    expectStartThenProgressAndEnd(studyEvents(), "r901", sent("r901", 6000));
}

TEST_F(CourseDetailTest, LeavingWhileAVideoPlaysSendsProgressAndEndBeforeThePageGoes) {
    open("cr104");
    playFor(9);
    bool stillShown = false;
    // Asks at the moment of the stop whether the page is still on top, since afterwards it is gone
    // in any case.
    whenTheVideoStops([&] { stillShown = top() == page.get(); });
    ASSERT_TRUE(tap("btn_back_normal"));
    advance();
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(top(), root.get());
    EXPECT_EQ(studyEvents(),
              (Events{"start r701 ", sent("r701", 9000), "end r701 demo-trace-0001"}));
}

// Records refused with an ended session key go out again with the renewed one: the demo still
// gets the start, the progress and the end.
TEST_F(CourseDetailTest, AfterTheSessionsExpireTheStudyRecordsStillReachTheDemo) {
    open("cr104");
    // Ended after the page has loaded, so the study records are what meets the old session key,
    // not the requests that open the page.
    demo().command("sessions expire");
    playFor(9);
    ASSERT_TRUE(tap("btn_back_normal"));
    advance();
    EXPECT_EQ(top(), root.get());
    expectStartThenProgressAndEnd(studyEvents(), "r701", sent("r701", 9000));
}

TEST_F(CourseDetailTest, ProgressThreeOpensAtPageThreeAndPageFiveThenCloseSendsFive) {
    // The same answer serves both items. For the document the 3 is a page; for the video it would
    // be milliseconds.
    gateway().answers().set(kReadBack,
                            demo::ServiceAnswer::withPayload({{"_id", "lp-1"}, {"progress", 3}}));
    open("cr104");
    ASSERT_TRUE(tap(kDocumentRow));
    advance();
    EXPECT_EQ(page->rightDocVC()->currentMaxPage(), 3);
    openPages();
    EXPECT_TRUE(shows("3 / 5页")) << screen();
    // The browser counts from 0, so index 4 is page 5.
    page->rightDocVC()->browser()->setCurrentPhotoIndex(4);
    EXPECT_TRUE(shows("5 / 5页")) << screen();
    closePages();
    // A document sends its page alone, with no start or end. The video was loaded first but never
    // played, so it adds nothing.
    EXPECT_EQ(studyEvents(), (Events{sent("r702", 5)}));
}

TEST_F(CourseDetailTest, TheStoreMakesASecondVisitResumeTheFirstForThatTraineeOnly) {
    open("cr104");
    ASSERT_TRUE(tap(kDocumentRow));
    advance();
    openPages();
    // Index 3 is page 4, which closing the pages sends to the store.
    page->rightDocVC()->browser()->setCurrentPhotoIndex(3);
    closePages();
    ASSERT_TRUE(tap("btn_back_normal"));
    advance();

    // Back again: the saved index loads the document, and the store gives page 4.
    open("cr104");
    ASSERT_TRUE(page->rightDocVC());
    // The saved item is loaded directly, without passing through the first one, so no video player
    // is made.
    EXPECT_FALSE(page->rightVideoVC());
    EXPECT_EQ(page->rightDocVC()->currentMaxPage(), 4);
    openPages();
    EXPECT_TRUE(shows("4 / 5页")) << screen();
    closePages();
    // Closing without turning a page leaves the stored 4 as it was.
    EXPECT_EQ(gateway().stateful().userState(kUser)["learnProgress"]["r702"]["progress"], 4);
    ASSERT_TRUE(tap("btn_back_normal"));
    advance();

    // Another trainee on the same phone: the same saved item, but their own progress.
    signIn("10002");
    // The app's own user record is switched along with the demo's sign-in, so that its requests
    // name the new trainee.
    UserDefault::sharedUser()->setUserId("10002");
    open("cr104");
    ASSERT_TRUE(page->rightDocVC());
    // The saved index is kept per course on the phone and still picks the document. The progress
    // is kept per trainee in the demo, and this one has none.
    EXPECT_EQ(page->rightDocVC()->currentMaxPage(), 0);
}

TEST_F(CourseDetailTest, ASavedIndexPastTheItemsStartsAtTheFirstAndIsRewritten) {
    auto& defaults = platform::UserDefaults::standard();
    // The course has two items, so index 7 points past the end.
    defaults.setInteger(7, "cr104");
    open("cr104");
    ASSERT_TRUE(page->rightVideoVC());
    EXPECT_FALSE(page->rightDocVC());
    // The stored value is replaced too, so the next visit does not meet the 7 again.
    EXPECT_EQ(defaults.integerForKey("cr104"), 0);
    EXPECT_EQ(page->dicVC()->selectIndex(), 0u);
}

}  // namespace
