// The online course's players: where the first playback resumes and which stream plays, the
// web player's study session in whole seconds without a progress record, its navigation filter
// on the demo's lesson page, and the app leaving the foreground ending only the video's session.
#include <gtest/gtest.h>

#include "app/course/online/WyxRevCourseContentVideoController.h"
#include "app/course/online/WyxRevCourseContentWebController.h"
#include "app/framework/web/WyxProgressWebView.h"
#include "demo/community/CommunitySite.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/ui/ApplicationNotifications.h"
#include "tests/app/course/online/OnlineCoursePageFixture.h"

namespace {

using nlohmann::json;
using Events = std::vector<std::string>;
using Video = WyxRevCourseContentVideoController;
using Web = WyxRevCourseContentWebController;

// Progress is in minutes and the stream's length in seconds. Progress is first compared with the
// item's duration: at or past it, playback starts at the stream's end. Otherwise the seconds are
// taken modulo the length, so 12 minutes of 20 in a 600 s stream give 720 - 600 = 120. A length
// under a second cannot serve as divisor, so the whole seconds are used as they are: 2.51 minutes
// are 150.6 s and give 150.
TEST(OnlineCoursePlayerRules, TheFirstPlaybackResumesByTheOnlineCases) {
    struct Case {
        double progress;  // minutes
        long long duration;
        double length;  // seconds
        double start;
    };
    const Case cases[] = {
        {2.5, 10, 600, 150},  // within the stream
        {12, 20, 600, 120},   // 720 s lies beyond the stream: 720 mod 600
        {12, 10, 600, 600},   // watched past the item's length: the stream's end
        {10, 10, 600, 600},   // exactly the length counts as watched
        {0, 10, 600, 0},      // never watched
        {2.51, 10, 0, 150},   // no length reported: the whole seconds of the progress
        {3, 10, 0.5, 180},    // under a second: the same
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Video::resumeTimeFor(c.progress, c.duration, c.length), c.start)
            << c.progress << " min, duration " << c.duration << ", stream " << c.length << " s";
    }
}

// "SOURCE" wins over any quality; without it the highest listed resolution is taken, whatever the
// order of the keys. Keys that name no stream, such as "index" or "1", are not used as a fallback.
// A play list that is an array or null also gives no address.
TEST(OnlineCoursePlayerRules, TheOriginalStreamPlaysFirstThenTheBestQuality) {
    struct Case {
        json playList;
        std::optional<std::string> address;
    };
    const Case cases[] = {
        {{{"720P", "a-720"}, {"SOURCE", "a-src"}}, "a-src"},
        {{{"240P", "a-240"}, {"1080P", "a-1080"}}, "a-1080"},
        {{{"450P", "a-450"}, {"640P", "a-640"}}, "a-640"},
        {{{"index", "page"}, {"1", "p1"}}, std::nullopt},
        {json::array({"SOURCE"}), std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Video::onlineStreamURLFor(c.playList), c.address) << c.playList.dump();
    }
}

// Only the schemes http and https pass, in any letter case. An address without a scheme is refused
// too, so "learn.example/r1" is not completed to a web address.
TEST(OnlineCoursePlayerRules, OnlyWebAddressesLoadInTheWebPlayer) {
    const std::pair<const char*, bool> cases[] = {
        {"http://learn.example/r1/index.html", true},
        {"https://learn.example/r1", true},
        {"HTTPS://learn.example/r1", true},
        {"kibapp://lesson/next", false},
        {"kib://jump?id='inner'", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"tel:01088886667", false},
        {"about:blank", false},
        {"data:text/html,<p>x</p>", false},
        {"", false},
        {"learn.example/r1", false},
    };
    for (const auto& [address, allowed] : cases) {
        EXPECT_EQ(Web::allowsNavigationTo(address), allowed) << address;
    }
}

// Adds the web player to the course fixture: openWeb() shows an item in it, and webPages() lets a
// test see which pages the demo site was really asked for.
class OnlinePlayersTest : public course::test::OnlineCoursePageFixture {
  protected:
    static std::string community(const std::string& path) {
        return platform::Settings::shared().string("community.address") + path;
    }
    std::vector<std::string> seenPaths() {
        std::vector<std::string> paths;
        for (const auto& request : webPages().requests()) paths.push_back(request.path);
        return paths;
    }
    // The cast is to a reference, so a site of another class throws std::bad_cast here instead of
    // giving a null pointer.
    demo::CommunityWebPages& webPages() {
        return dynamic_cast<demo::CommunitySite&>(*demo().site("community")).webPages();
    }
    // Each call makes and pushes a new player and points web at it; an earlier one is no longer
    // reachable through the fixture. An empty address leaves "index" out of the play list.
    // Progress is in minutes.
    std::shared_ptr<Web> openWeb(const std::string& address, double progress = 0) {
        web = platform::make<Web>();
        push(web);
        nlohmann::json list = nlohmann::json::object();
        if (!address.empty()) list["index"] = address;
        web->setCourseDetail(makeModel<KibCourseDetail>(json{{"name", "在线阅读"},
                                                             {"resourceid", "w1"},
                                                             {"type", 1},
                                                             {"playList", list},
                                                             {"progress", progress}}));
        advance();
        return web;
    }
    std::shared_ptr<Web> web;
};

TEST_F(OnlinePlayersTest, TheWebSessionAddsWholeMinutesAndSendsOnlyStudyRecords) {
    openWeb(community("/kib/app/lesson.html"), 1.5);
    EXPECT_EQ(studyEvents(), (Events{"start w1 "}));
    // The lesson's text on screen shows that the page itself loaded, not just that the session
    // began.
    EXPECT_TRUE(shows("数字化转型的路径")) << screen();
    // Ten minutes and 30 s between the whole seconds of the start and of the end.
    const auto wholeBegin = static_cast<double>(web->beginTime() / 1000);
    // The run goes to a fixed moment, half a second past a whole one, counted from the start with
    // its milliseconds dropped. Starting at 100.7 s it would run to 730.5 s; whole seconds 100 and
    // 730 give 630 s, or 10.5 minutes. The half second keeps small delays from tipping the end
    // into the next second.
    platform::RunLoop::main().runFor(wholeBegin + 630.5 - platform::RunLoop::main().now());
    settle();
    web->shouldNoteEndTime();
    settle();
    // The start record has no trace id yet; the later ones carry the id from the gateway's answer
    // to it. That is why the answer must have arrived before the session goes on.
    EXPECT_EQ(studyEvents(), (Events{"start w1 ", "trace w1 demo-trace-0001",
                                     "trace w1 demo-trace-0001", "end w1 demo-trace-0001"}));
    EXPECT_EQ(callsOf(course::test::kSync), 0u);
    EXPECT_FLOAT_EQ(static_cast<float>(web->courseDetail()->progress()), 1.5f + 10.5f);
    // Ending the session drops the timer and sets the begin time to 0, so no further trace goes
    // out and the next item starts its own count.
    EXPECT_FALSE(web->timer());
    EXPECT_EQ(web->beginTime(), 0);
    EXPECT_TRUE(logHolds("NSTimer: 2"));

    // A page without an address is studied all the same.
    gateway().recorder().clear();
    web->setCourseDetail(makeModel<KibCourseDetail>(
        json{{"resourceid", "w2"}, {"type", 3}, {"playList", json::object()}}));
    settle();
    EXPECT_EQ(studyEvents(), (Events{"start w2 "}));
}

// The first link leaves the address as it was, the second moves on to the next page. Clearing the
// requests after the lesson has loaded means that the single path seen at the end belongs to the
// second link, and that the first one reached the site with nothing.
TEST_F(OnlinePlayersTest, TheWebPlayerTurnsAwayEveryNavigationButWebPages) {
    openWeb(community("/kib/app/lesson.html"));
    webPages().clearRequests();
    ASSERT_TRUE(driver.webLink("在应用中打开"));
    settle();
    EXPECT_EQ(web->webView()->URL(), community("/kib/app/lesson.html"));
    ASSERT_TRUE(driver.webLink("下一页"));
    advance();
    EXPECT_EQ(web->webView()->URL(), community("/kib/app/course.html"));
    ASSERT_EQ(seenPaths(), (std::vector<std::string>{"/kib/app/course.html"}));

    // Nor does the item's own address load when it is no web page.
    openWeb("file:///etc/passwd");
    EXPECT_EQ(web->webView()->URL(), "");
}

// Both players are open and hear the same notification, so the test shows that the video alone
// reacts. The video's end record carries "t-1", the trace id set for the study call here.
TEST_F(OnlinePlayersTest, LeavingTheForegroundEndsTheVideoSessionButNotTheWebOne) {
    gateway().answers().set(course::test::kStudy,
                            demo::ServiceAnswer::withPayload(json{{"trace_id", "t-1"}}));
    openWeb(community("/kib/app/course.html"));
    auto video = platform::make<Video>();
    push(video);
    video->setCourseDetail(videoItem(0, "v1"));
    // The video needs some seconds of play before it is interrupted, or there would be no progress
    // above 0 to send.
    advance(3);
    ASSERT_EQ(video->streamPlayer()->playbackState(), platform::MoviePlaybackState::Playing);
    platform::NotificationCenter::defaultCenter().post(
        platform::UIApplicationDidEnterBackgroundNotification, nullptr);
    settle();
    EXPECT_EQ(studyRecords(), (Events{"start w1 ", "start v1 ", "end v1 t-1"}));
    EXPECT_GT(progressSent("v1"), 0);
    // -1 means that no progress record came at all for the web item.
    EXPECT_EQ(progressSent("w1"), -1);
    EXPECT_EQ(video->streamPlayer()->playbackState(), platform::MoviePlaybackState::Stopped);
    // A begin time above 0 and a live timer mean that the web session is still counting.
    EXPECT_GT(web->beginTime(), 0);
    EXPECT_TRUE(web->timer());
}

// Twelve minutes lie past the item's length, so the resume rule gives the stream's end and the
// player reports the end without playing anything.
TEST_F(OnlinePlayersTest, AVideoWatchedPastItsLengthStartsAtTheEndAndHandsOnAtOnce) {
    int ended = 0;
    auto video = platform::make<Video>();
    push(video);
    // The callback is set before the item, because the end is reached as soon as the stream is
    // ready.
    video->setPlayEnded([&] { ++ended; });
    video->setCourseDetail(videoItem(12, "v2"));
    advance();
    EXPECT_EQ(ended, 1);
    EXPECT_DOUBLE_EQ(video->startTime(), video->streamPlayer()->duration());
    // A stream stopped before its end hands nothing on.
    video->setCourseDetail(videoItem(0, "v3"));
    advance();
    // stop() also halts playback, but the count stays at 1: only a stream that runs to its end
    // calls the callback, so stopping cannot push the course on to its next item.
    video->streamPlayer()->stop();
    settle();
    EXPECT_EQ(ended, 1);
}

}  // namespace
