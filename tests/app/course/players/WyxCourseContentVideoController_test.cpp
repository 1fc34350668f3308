// The video player's study session against the demo: records in order with their trace ids,
// the trace every 300 s on the virtual clock, progress counted as the time each session played,
// the consent question on a cellular network, and a timer that never outlives its page.
#include "app/course/players/WyxCourseContentVideoController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/course/model/KibCourseLearnProgress.h"
#include "app/course/model/KibCourseStatistic.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/net/Reachability.h"
#include "platform/ui/ApplicationNotifications.h"
#include "tests/app/course/CoursePageFixture.h"

namespace {

using nlohmann::json;
using Events = std::vector<std::string>;

class VideoSessionTest : public course::test::CoursePageFixture {
  protected:
    std::shared_ptr<WyxCourseContentVideoController> open(std::shared_ptr<KibCourseDetail> item) {
        page = platform::make<WyxCourseContentVideoController>();
        push(page);
        page->setCourseDetail(std::move(item));
        settle();
        return page;
    }
    void press() {
        page->streamPlayer()->pressPlay();
        settle();
    }
    // Plays on for exactly that long.
    void play(double seconds) {
        platform::RunLoop::main().runFor(seconds);
        settle();
    }
    // The progress record of `minutes` as it goes out.
    static std::string sent(double minutes) {
        return "progress r701 " +
               WyxCourseContentBaseViewController::numberText(minutes * 60 * 1000);
    }
    // The events with the progress record's value left out: the played time is read off the
    // clock, to a few parts in a billion.
    static Events valuesApart(Events events) {
        for (auto& event : events) {
            if (event.starts_with("progress ")) event = event.substr(0, event.rfind(' '));
        }
        return events;
    }
    // The value of the one progress record sent, -1 when none was.
    double progressSent() {
        for (const auto& event : studyEvents()) {
            if (event.starts_with("progress ")) return std::stod(event.substr(event.rfind(' ')));
        }
        return -1;
    }
    void startReply(json payload) {
        gateway().answers().set(course::test::kStudy,
                                demo::ServiceAnswer::withPayload(std::move(payload)));
    }
    std::shared_ptr<WyxCourseContentVideoController> page;

  public:
    void pressPlay() { press(); }
    void playOn(double seconds) { play(seconds); }
    void seek(double seconds) {
        page->streamPlayer()->setCurrentPlaybackTime(seconds);
        settle();
    }
};

TEST_F(VideoSessionTest, ASessionSendsStartTracesEveryFiveMinutesThenProgressAndEnd) {
    open(videoItem(0.5));
    EXPECT_TRUE(studyEvents().empty());  // prepared, not playing
    ASSERT_TRUE(page->streamPlayer());
    EXPECT_EQ(page->streamPlayer()->contentURL(), proxy("/home/file/lecture.mp3"));
    EXPECT_FALSE(page->streamPlayer()->shouldAutoplay());

    press();
    // Resumed at 30 s; the demo answers the start with its trace id.
    EXPECT_EQ(page->startTime(), 30);
    EXPECT_EQ(page->streamPlayer()->currentPlaybackTime(), 30);
    EXPECT_TRUE(logHolds("开始播放时间30"));
    EXPECT_EQ(page->traceId(), "demo-trace-0001");
    EXPECT_GT(page->beginTime(), 0);
    // The stream ends after about 90 s; the session stays open and keeps tracing.
    play(299.5);
    EXPECT_EQ(studyEvents(), (Events{"start r701 "}));
    play(0.5);
    EXPECT_EQ(studyEvents(), (Events{"start r701 ", "trace r701 demo-trace-0001"}));
    page->streamPlayer()->pressPlay();  // playing again while open starts nothing
    play(300);
    EXPECT_EQ(studyEvents().size(), 3u);

    const double length = page->streamPlayer()->duration();
    ASSERT_NEAR(length, 120, 0.5);
    page->shouldNoteEndTime();
    settle();
    // 0.5 min + what played: 0:30 to the end, then the whole stream again.
    const double minutes = 0.5 + (length - 30 + length) / 60;
    EXPECT_EQ(valuesApart(studyEvents()),
              (Events{"start r701 ", "trace r701 demo-trace-0001", "trace r701 demo-trace-0001",
                      "progress r701", "end r701 demo-trace-0001"}));
    EXPECT_NEAR(progressSent(), minutes * 60000, 0.01);
    EXPECT_EQ(page->streamPlayer()->playbackState(), platform::MoviePlaybackState::Stopped);
    EXPECT_EQ(page->beginTime(), 0);
    EXPECT_EQ(page->endTime(), 0);
    EXPECT_FALSE(page->timer());
    play(600);  // the timer is gone
    EXPECT_EQ(studyEvents().size(), 5u);
    EXPECT_TRUE(
        logHolds("上传进度为" + WyxCourseContentBaseViewController::numberText(progressSent())));

    // An end with no session open sends nothing and leaves the player alone.
    page->shouldNoteEndTime();
    settle();
    EXPECT_EQ(studyEvents().size(), 5u);
    EXPECT_GT(page->endTime(), 0);
}

TEST_F(VideoSessionTest, OnlyANonEmptyStartReplyReplacesTheTraceIdAndLaterPlaysAreNotPositioned) {
    startReply(json::object());  // no id: traces of the first session carry the empty text
    open(videoItem(1.0));
    press();
    EXPECT_EQ(page->startTime(), 60);
    play(30);
    startReply({{"trace_id", "t-1"}});
    page->shouldNoteEndTime();
    settle();
    EXPECT_EQ(studyEvents(), (Events{"start r701 ", sent(1.5), "end r701 "}));

    gateway().recorder().clear();
    press();  // from 0:00, not positioned again
    EXPECT_EQ(page->streamPlayer()->currentPlaybackTime(), 0);
    play(45);
    startReply({{"trace_id", ""}});
    page->shouldNoteEndTime();
    settle();
    press();
    play(15);
    page->shouldNoteEndTime();
    settle();
    // Each session counts from where its own playback began; the third start kept "t-1"
    // because its reply was empty.
    EXPECT_EQ(studyEvents(), (Events{"start r701 ", sent(2.25), "end r701 t-1", "start r701 ",
                                     sent(2.5), "end r701 t-1"}));
}

struct Viewing {
    const char* name;
    std::function<void(VideoSessionTest&)> watch;
    // What the session counts, for a stream of that length.
    std::function<double(double)> seconds;
};

class AViewing : public VideoSessionTest, public ::testing::WithParamInterface<Viewing> {};

// Progress is the time the stream played in the session, so neither a replay nor a seek takes
// any of it back.
TEST_P(AViewing, CountsTheTimeActuallyWatched) {
    open(videoItem(0));
    GetParam().watch(*this);
    const double seconds = GetParam().seconds(page->streamPlayer()->duration());
    page->shouldNoteEndTime();
    settle();
    EXPECT_EQ(valuesApart(studyEvents()),
              (Events{"start r701 ", "progress r701", "end r701 demo-trace-0001"}));
    EXPECT_NEAR(progressSent(), seconds * 1000, 0.01);
    EXPECT_NEAR(page->courseDetail()->progress(), seconds / 60, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    VideoSession, AViewing,
    ::testing::Values(Viewing{"ReplayedAfterItsEnd",
                              [](VideoSessionTest& test) {
                                  test.pressPlay();
                                  test.playOn(150);  // the stream ends at about 2:00
                                  test.pressPlay();  // and starts again from 0:00
                                  test.playOn(3);
                              },
                              [](double length) { return length + 3; }},
                      Viewing{"SeekedBack",
                              [](VideoSessionTest& test) {
                                  test.pressPlay();
                                  test.playOn(60);
                                  test.seek(10);
                                  test.playOn(10);
                              },
                              [](double) { return 70.0; }},
                      Viewing{"PausedBetween",
                              [](VideoSessionTest& test) {
                                  test.pressPlay();
                                  test.playOn(20);
                                  test.pressPlay();  // pause
                                  test.playOn(100);
                                  test.pressPlay();
                                  test.playOn(5);
                              },
                              [](double) { return 25.0; }}),
    [](const ::testing::TestParamInfo<Viewing>& info) { return std::string(info.param.name); });

TEST_F(VideoSessionTest, TheProgressRecordIsFilledInExactly) {
    auto item = videoItem(0);
    open(item);
    auto record = page->progressRecord(900000)->toDictionary();
    const std::string id = record["_id"];
    EXPECT_EQ(id.size(), 36u);
    for (char c : id) EXPECT_FALSE(c >= 'a' && c <= 'z') << id;
    EXPECT_NE(page->progressRecord(1)->toDictionary()["_id"], record["_id"]);
    record.erase("_id");
    const auto date = static_cast<long long>(std::floor(clock()->now())) * 1000;
    clock()->advance(0.999 - (clock()->now() - std::floor(clock()->now())));
    EXPECT_EQ(record, (json{{"user_id", "10001"},
                            {"resource_id", "r701"},
                            {"resourceType", 7},
                            {"progress", 900000.0},
                            {"deviceType", 4},
                            {"date", date},
                            {"remote_host", ""},
                            {"domain", "velmar"}}));
    EXPECT_EQ(page->progressRecord(2)->toDictionary()["date"], date);
    item->setResourceid(nullptr);
    EXPECT_FALSE(page->progressRecord(2)->toDictionary().contains("resource_id"));
    EXPECT_EQ(page->studyRecord("trace")->saveAndUpdatePayload(),
              json({7, "trace", "10001", "", "", ""}));

    // A failed sync tells the trainee.
    gateway().answers().set(course::test::kSync, demo::ServiceAnswer::failure(10014, "失败"));
    page->sendLearnProgress(3);
    settle();
    EXPECT_EQ(overlays().back(), "error 同步进度失败");
}

TEST_F(VideoSessionTest, TheAppLeavingTheForegroundEndsTheSessionAndAGonePageStopsItsTimer) {
    open(videoItem(0));
    press();
    play(12);
    platform::NotificationCenter::defaultCenter().post(
        platform::UIApplicationDidEnterBackgroundNotification);
    settle();
    EXPECT_EQ(studyEvents(), (Events{"start r701 ", sent(0.2), "end r701 demo-trace-0001"}));

    press();
    std::weak_ptr<platform::Timer> timer = page->timer();
    ASSERT_FALSE(timer.expired());
    nav->popViewControllerAnimated(false);
    advance();
    page.reset();
    EXPECT_TRUE(timer.expired() || !timer.lock()->isValid());
    play(900);
    EXPECT_EQ(callsOf(course::test::kStudy), 3u);  // start, end, start: no trace after
}

TEST_F(VideoSessionTest, OnACellularNetworkTheTraineeIsAskedOnceAndNoNetworkGivesNoPlayer) {
    auto reachability = platform::net::Reachability::shared();
    reachability->setStatus(platform::net::NetworkStatus::ReachableViaWWAN);
    open(videoItem(0));
    EXPECT_FALSE(page->streamPlayer());
    EXPECT_TRUE(shows("当前为蜂窝网络，是否使用蜂窝网络观看")) << screen();
    ASSERT_TRUE(driver.answerAlert("取消"));
    advance();
    EXPECT_FALSE(page->streamPlayer());
    EXPECT_FALSE(platform::UserDefaults::standard().boolForKey("userAllowCellular"));

    page->setCourseDetail(videoItem(0));  // asked again
    advance();
    ASSERT_TRUE(driver.answerAlert("使用"));
    advance();
    EXPECT_TRUE(page->streamPlayer());
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey("userAllowCellular"));
    page->setCourseDetail(videoItem(0));  // no question now
    advance();
    EXPECT_FALSE(shows("当前为蜂窝网络")) << screen();
    EXPECT_TRUE(page->streamPlayer());

    reachability->setStatus(platform::net::NetworkStatus::NotReachable);
    page->setCourseDetail(videoItem(0));
    EXPECT_FALSE(page->streamPlayer());
    reachability->setStatus(platform::net::NetworkStatus::ReachableViaWiFi);
    // An item without a known quality: a player without content that never plays.
    auto web = videoItem(0);
    web->setPlayList({{"index", "http://x"}});
    page->setCourseDetail(web);
    settle();
    ASSERT_TRUE(page->streamPlayer());
    EXPECT_EQ(page->streamPlayer()->contentURL(), "");
    press();
    EXPECT_TRUE(studyEvents().empty());
}

}  // namespace
