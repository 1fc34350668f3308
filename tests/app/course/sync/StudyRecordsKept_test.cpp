// What a trainee studied is never lost on the way to the learning service: every way off a
// course page with a playing video ends the session with its progress and "end"; records made
// offline wait in the user's queue file and reach the demo once each, in order, when the network
// returns or at the next start; a damaged queue file is set aside; and the resume point is the
// newest progress the phone knows.
#include "app/course/sync/KibStudyRecordQueue.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/course/detail/WyxCourseDetailController.h"
#include "app/course/players/WyxCourseContentVideoController.h"
#include "app/session/UserDefault.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/net/Reachability.h"
#include "platform/ui/ApplicationNotifications.h"
#include "platform/ui/NavigationController.h"
#include "tests/app/course/CoursePageFixture.h"

namespace {

using nlohmann::json;
using Events = std::vector<std::string>;
using namespace course::test;

class StudyRecordsKeptTest : public CoursePageFixture {
  public:
    bool tapBack() { return driver.tap("btn_back_normal").ok; }

  protected:
    std::shared_ptr<WyxCourseDetailController> open(const std::string& courseId = "cr104") {
        page = platform::make<WyxCourseDetailController>();
        page->setCourse(makeModel<KibCourse>(json{{"courseId", courseId}, {"title", "课程"}}));
        push(page);
        advance();
        return page;
    }
    static void network(bool on) {
        platform::net::Reachability::shared()->setStatus(
            on ? platform::net::NetworkStatus::ReachableViaWiFi
               : platform::net::NetworkStatus::NotReachable);
        settle();
    }
    static std::vector<std::string> waiting() {
        std::vector<std::string> kinds;
        for (const auto& entry : KibStudyRecordQueue::entries(kUser)) {
            kinds.push_back(entry.kind + " " +
                            platform::Json::text(entry.record, "type").value_or(""));
        }
        return kinds;
    }
    static std::string sent(double millis) {
        return "progress r701 " + WyxCourseContentBaseViewController::numberText(millis);
    }
    std::shared_ptr<WyxCourseDetailController> page;
};

struct WayOut {
    const char* name;
    std::function<void(StudyRecordsKeptTest&, WyxCourseDetailController&)> leave;
};

class EveryWayOut : public StudyRecordsKeptTest, public ::testing::WithParamInterface<WayOut> {};

void post(const char* name) {
    platform::NotificationCenter::defaultCenter().post(name);
}

TEST_P(EveryWayOut, EndsThePlayingSessionWithItsProgressAndEnd) {
    open();
    playFor(9);
    GetParam().leave(*this, *page);
    advance();
    EXPECT_EQ(studyEvents(), (Events{"start r701 ", sent(9000), "end r701 demo-trace-0001"}));
    EXPECT_TRUE(KibStudyRecordQueue::entries(kUser).empty());
    EXPECT_EQ(gateway().stateful().userState(kUser)["learnProgress"]["r701"]["progress"], 9000);
}

INSTANTIATE_TEST_SUITE_P(
    CoursePage, EveryWayOut,
    ::testing::Values(WayOut{"BackButton",
                             [](StudyRecordsKeptTest& test, WyxCourseDetailController&) {
                                 ASSERT_TRUE(test.tapBack());
                             }},
                      WayOut{"Pop",
                             [](StudyRecordsKeptTest&, WyxCourseDetailController& page) {
                                 page.navigationController()->popViewControllerAnimated(true);
                             }},
                      WayOut{"PresentedOver",
                             [](StudyRecordsKeptTest&, WyxCourseDetailController& page) {
                                 page.navigationController()->presentViewController(
                                     platform::make<platform::ViewController>(), false, nullptr);
                             }},
                      WayOut{"Background",
                             [](StudyRecordsKeptTest&, WyxCourseDetailController&) {
                                 post(platform::UIApplicationDidEnterBackgroundNotification);
                             }},
                      WayOut{"AppEnd",
                             [](StudyRecordsKeptTest&, WyxCourseDetailController&) {
                                 post(platform::UIApplicationWillTerminateNotification);
                             }},
                      WayOut{"SignOut",
                             [](StudyRecordsKeptTest&, WyxCourseDetailController&) {
                                 post(UserDefault::kWillSignOutNotification);
                             }}),
    [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

TEST_F(StudyRecordsKeptTest, AnOfflineSessionWaitsOnDiskAndReachesTheDemoOnceInOrderWhenOnline) {
    open();
    network(false);
    playFor(9);
    ASSERT_TRUE(tap("btn_back_normal"));
    advance();
    // Written before each call went out; the first one failed and stopped the run.
    EXPECT_EQ(waiting(), (std::vector<std::string>{"study start", "progress ", "study end"}));
    EXPECT_TRUE(studyEvents().empty());
    const auto file = KibStudyRecordQueue::fileOf(kUser);
    ASSERT_TRUE(file && platform::FileManager::exists(*file));
    // The next visit resumes from what waits, not from the older stored value.
    auto item = videoItem(0);
    WyxCourseContentBaseViewController::applyReadBack(*item,
                                                      json{{"_id", "lp-0"}, {"progress", 1000}});
    EXPECT_DOUBLE_EQ(item->progress(), 9000.0 / 60000);

    network(true);
    advance();
    // The late start's trace id reaches the end made before it was known.
    EXPECT_EQ(studyEvents(), (Events{"start r701 ", sent(9000), "end r701 demo-trace-0001"}));
    EXPECT_TRUE(waiting().empty());
    EXPECT_FALSE(platform::FileManager::exists(*file));
    network(false);
    network(true);
    advance();
    EXPECT_EQ(studyEvents().size(), 3u);  // nothing twice
}

TEST_F(StudyRecordsKeptTest, RecordsLeftAtTheEndOfARunGoAtTheNextStartOnceEach) {
    open();
    network(false);
    playFor(12);
    ASSERT_TRUE(tap("btn_back_normal"));
    advance();
    ASSERT_EQ(waiting().size(), 3u);
    page.reset();

    restart();  // the network is back with the new run
    signIn(kUser);
    open();
    EXPECT_EQ(studyEvents(), (Events{"start r701 ", sent(12000), "end r701 demo-trace-0001"}));
    EXPECT_TRUE(waiting().empty());
    // The read-back after the resend resumes from the stored progress.
    EXPECT_NEAR(page->rightVideoVC()->courseDetail()->progress(), 0.2, 1e-6);
    KibStudyRecordQueue::shared()->flush();
    advance();
    EXPECT_EQ(studyEvents().size(), 3u);
}

TEST_F(StudyRecordsKeptTest, ADamagedQueueFileIsSetAsideAndThePageStudiesOn) {
    const auto file = KibStudyRecordQueue::fileOf(kUser);
    ASSERT_TRUE(file);
    ASSERT_TRUE(platform::FileManager::createDirectory(file->parent_path()).ok());
    ASSERT_TRUE(platform::FileManager::writeFile(*file, "{\"records\": [tru").ok());
    open();
    EXPECT_TRUE(logHolds("study record queue unreadable, set aside")) << log().texts().size();
    EXPECT_FALSE(platform::FileManager::exists(*file));
    bool aside = false;
    const auto names = platform::FileManager::contentsOfDirectory(file->parent_path());
    ASSERT_TRUE(names.ok());
    for (const auto& name : *names) {
        if (name.starts_with(std::string(KibStudyRecordQueue::kFileName) + ".damaged-"))
            aside = platform::FileManager::readFile(file->parent_path() / name).value ==
                    std::optional<std::string>("{\"records\": [tru");
    }
    EXPECT_TRUE(aside);
    playFor(5);
    ASSERT_TRUE(tap("btn_back_normal"));
    advance();
    EXPECT_EQ(studyEvents(), (Events{"start r701 ", sent(5000), "end r701 demo-trace-0001"}));
}

}  // namespace
