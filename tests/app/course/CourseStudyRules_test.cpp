// The course players' decisions, case by case: where the first playback resumes, which stream
// plays, when streaming may start, what a read-back makes of the stored progress, and the
// cover address of the course list.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "app/course/list/WyxCourseListCell.h"
#include "app/course/model/KibCourseDetail.h"
#include "app/course/players/WyxCourseContentBaseViewController.h"
#include "app/course/players/WyxCourseContentVideoController.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SharedInstances.h"

namespace {

using nlohmann::json;
using Video = WyxCourseContentVideoController;
using Base = WyxCourseContentBaseViewController;

TEST(CourseStudyRules, TheFirstPlaybackResumesByTheFourCases) {
    struct Case {
        double progress;  // minutes
        long long duration;
        double length;  // seconds
        double start;
    };
    // Progress and duration are minutes while length and start are seconds, so 5 becomes 300. The
    // watched-through case is decided before the remainder: 10 of 10 minutes gives 900, although
    // 600 s would lie inside the stream. The remainder counts only beyond the stream's end, so 1.5
    // minutes on 90 s gives 90 and not 90 mod 90 = 0. A stream of 0.5 s has no whole second to
    // divide by, and 2.51 minutes, 150.6 s, is cut to 150.
    const Case cases[] = {
        {5, 10, 900, 300},     // within the stream
        {20, 30, 600, 0},      // 1200 s lies beyond a 600 s stream: 1200 mod 600
        {25, 30, 600, 300},    // 1500 mod 600
        {12, 10, 900, 900},    // watched past the item's length: the end of the stream
        {10, 10, 900, 900},    // exactly the length counts as watched
        {0, 10, 900, 0},       // never watched
        {2.51, 10, 0.5, 150},  // a stream under a second: the whole seconds themselves
        {1.5, 2, 90, 90},      // exactly the stream's end
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Video::resumeTimeFor(c.progress, c.duration, c.length), c.start)
            << c.progress << " min of " << c.duration << ", stream " << c.length;
    }
}

TEST(CourseStudyRules, TheBestOfferedQualityPlaysFrom1080PDownToSource) {
    struct Case {
        json playList;
        std::optional<std::string> chosen;
    };
    // The ranking decides, not the order written here: 1080P wins although SOURCE comes first.
    // Braces whose pairs each begin with a string become a JSON object, so the empty object and
    // the array are spelled out.
    const Case cases[] = {
        {{{"720P", "a"}, {"SOURCE", "b"}}, "a"},
        {{{"SOURCE", "s"}, {"240P", "l"}, {"1080P", "h"}}, "h"},
        {{{"SOURCE", "s"}}, "s"},
        {{{"640P", "m"}, {"450P", "n"}}, "m"},
        {{{"index", "http://web"}}, std::nullopt},  // no known quality
        {json::object(), std::nullopt},
        {json::array({"720P"}), std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Video::streamURLFor(c.playList), c.chosen) << c.playList;
}

TEST(CourseStudyRules, StreamingNeedsANetworkAndOverCellularTheTraineesConsent) {
    using platform::net::NetworkStatus;
    using Answer = Video::NetworkAnswer;
    struct Case {
        NetworkStatus status;
        bool allowCellular;
        Answer answer;
    };
    // The consent flag matters only over cellular: without a network both values are refused, and
    // Wi-Fi passes with the flag off.
    const Case cases[] = {
        {NetworkStatus::NotReachable, false, Answer::Refuse},
        {NetworkStatus::NotReachable, true, Answer::Refuse},
        {NetworkStatus::ReachableViaWiFi, false, Answer::Consent},
        {NetworkStatus::ReachableViaWWAN, true, Answer::Consent},
        {NetworkStatus::ReachableViaWWAN, false, Answer::Ask},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Video::networkAnswerFor(c.status, c.allowCellular), c.answer)
            << int(c.status) << " " << c.allowCellular;
    }
}

TEST(CourseStudyRules, ReadBackGivesMinutesForVideoAndWebAndPagesForDocuments) {
    struct Case {
        long long type;
        // No reply at all and a reply of JSON null are two different values, and both leave the
        // item as it was.
        std::optional<json> reply;
        double progress;  // after, from 4.0
    };
    // Types 7, 3 and 1 divide milliseconds by 60000, so 90000 becomes 1.5; types 4 and 9 keep the
    // number. The expectation for 100 is computed in float and then widened, because the double
    // quotient differs by more than EXPECT_DOUBLE_EQ tolerates.
    const Case cases[] = {
        {7, json{{"_id", "p1"}, {"progress", 90000}}, 1.5},
        {3, json{{"_id", "p1"}, {"progress", 120000}}, 2},
        {1, json{{"_id", "p1"}, {"progress", "60000"}}, 1},
        {7, json{{"_id", "p1"}, {"progress", 100}}, double(100.0f / 1000.0f / 60.0f)},
        {4, json{{"_id", "p1"}, {"progress", 7}}, 7},
        {4, json{{"_id", "p1"}, {"progress", 7.9}}, 7},  // read as a whole number
        {9, json{{"_id", "p1"}, {"progress", 3000}}, 3000},
        {7, json{{"progress", 90000}}, 4},  // no record id: untouched
        {4, json{{"_id", nullptr}, {"progress", 2}}, 4},
        {7, std::nullopt, 4},
        {7, json(nullptr), 4},
        {7, json::array({1}), 4},
    };
    for (const auto& c : cases) {
        KibCourseDetail item;
        item.setType(c.type);
        // No converting case ends at 4, so a 4 afterwards means the item was left alone.
        item.setProgress(4.0);
        Base::applyReadBack(item, c.reply);
        EXPECT_DOUBLE_EQ(item.progress(), c.progress)
            << c.type << " " << (c.reply ? c.reply->dump() : "none");
    }
}

TEST(CourseStudyRules, ListTextsAndTheCoverAddressAsOneEscapedSegment) {
    platform::SharedInstances::resetAll();
    // The address is set after the reset, which would otherwise be free to drop it again.
    platform::Settings::shared().set("resourceProxy.address", "http://proxy:1");
    EXPECT_EQ(WyxCourseListCell::percentText(37.6), "38%");
    EXPECT_EQ(WyxCourseListCell::percentText(0), "0%");
    EXPECT_EQ(WyxCourseListCell::percentText(100), "100%");
    struct Case {
        const char* imageUrl;
        const char* address;
    };
    // A name of just two dots has its dots escaped, while in the longer path they stand, because
    // its escaped slashes already keep it one segment. Other characters are escaped by UTF-8 byte,
    // three escapes for each Chinese character.
    const Case cases[] = {
        {"photo.png", "http://proxy:1/player/img/open/photo.png/resolution/300x200"},
        {"../../users.json",
         "http://proxy:1/player/img/open/..%2F..%2Fusers.json/resolution/300x200"},
        {"..", "http://proxy:1/player/img/open/%2E%2E/resolution/300x200"},
        {"a b?c=1#d", "http://proxy:1/player/img/open/a%20b%3Fc%3D1%23d/resolution/300x200"},
        {"封面", "http://proxy:1/player/img/open/%E5%B0%81%E9%9D%A2/resolution/300x200"},
    };
    for (const auto& c : cases) EXPECT_EQ(WyxCourseListCell::coverAddress(c.imageUrl), c.address);
    // Whole numbers carry no decimals, where std::to_string would give 900000.000000.
    EXPECT_EQ(Base::numberText(900000), "900000");
    EXPECT_EQ(Base::numberText(1.5), "1.5");
    platform::SharedInstances::resetAll();
}

}  // namespace
