// What a trainee studied is never lost on the way to the learning service: every way off a
// course page with a playing video ends the session with its progress and "end"; records made
// offline wait in the user's queue file and reach the demo once each, in order, when the network
// returns or at the next start; so do records whose call failed, a refused key renewed in vain
// included; a damaged queue file is set aside; and the resume point is the newest progress the
// phone knows.
#include "app/course/sync/KibStudyRecordQueue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/course/detail/WyxCourseDetailController.h"
#include "app/course/players/WyxCourseContentVideoController.h"
#include "app/framework/shell/JixTabBarController.h"
#include "app/session/UserDefault.h"
#include "app/session/delegate/KibAppDelegate.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationNotifications.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/app/course/CoursePageFixture.h"

namespace {

using nlohmann::json;
using Events = std::vector<std::string>;
using namespace course::test;

class StudyRecordsKeptTest : public CoursePageFixture {
  public:
    bool tapBack() { return driver.tap("btn_back_normal").ok; }
    bool selectTab(long index) { return driver.selectTab(index).ok; }
    // What the mine tab's sign-out button runs once confirmed.
    void signOut() { app->logout(); }

    // The shell's tabs, while the app's window shows them.
    platform::TabBarController* shell() const {
        return app ? dynamic_cast<JixTabBarController*>(app->window()->rootViewController().get())
                   : nullptr;
    }

  protected:
    void TearDown() override {
        page.reset();
        app.reset();
        CoursePageFixture::TearDown();
    }
    // The app launched on the demo, its main shell up as after a sign-in, the window's root.
    void launchApp() {
        app = std::make_shared<KibAppDelegate>();
        platform::Application::sharedApplication().setDelegate(app);
        platform::Application::sharedApplication().launch(nullptr);
        advance();
        app->presentMainTab();
        advance();
    }
    std::shared_ptr<WyxCourseDetailController> makePage(const std::string& courseId) {
        page = platform::make<WyxCourseDetailController>();
        page->setCourse(makeModel<KibCourse>(json{{"courseId", courseId}, {"title", "课程"}}));
        return page;
    }
    std::shared_ptr<WyxCourseDetailController> open(const std::string& courseId = "cr104") {
        push(makePage(courseId));
        advance();
        return page;
    }
    // The course page on the first tab's stack of the launched app, as its course list opens it.
    void openInTheApp() {
        launchApp();
        auto* stack =
            shell()
                ? dynamic_cast<platform::NavigationController*>(shell()->selectedViewController())
                : nullptr;
        ASSERT_TRUE(stack);
        stack->pushViewController(makePage("cr104"), false);
        advance();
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
    std::shared_ptr<KibAppDelegate> app;
};

struct WayOut {
    const char* name;
    // On a stack of its own, or on a tab of the launched app.
    bool inTheApp;
    std::function<void(StudyRecordsKeptTest&, WyxCourseDetailController&)> leave;
};

class EveryWayOut : public StudyRecordsKeptTest, public ::testing::WithParamInterface<WayOut> {};

void post(const char* name) {
    platform::NotificationCenter::defaultCenter().post(name);
}

TEST_P(EveryWayOut, EndsThePlayingSessionWithItsProgressAndEnd) {
    if (GetParam().inTheApp) {
        openInTheApp();
    } else {
        open();
    }
    playFor(9);
    GetParam().leave(*this, *page);
    advance();
    EXPECT_EQ(studyEvents(), (Events{"start r701 ", sent(9000), "end r701 demo-trace-0001"}));
    EXPECT_TRUE(KibStudyRecordQueue::entries(kUser).empty());
    EXPECT_EQ(gateway().stateful().userState(kUser)["learnProgress"]["r701"]["progress"], 9000);
}

INSTANTIATE_TEST_SUITE_P(
    CoursePage, EveryWayOut,
    ::testing::Values(WayOut{"BackButton", false,
                             [](StudyRecordsKeptTest& test, WyxCourseDetailController&) {
                                 ASSERT_TRUE(test.tapBack());
                             }},
                      WayOut{"Pop", false,
                             [](StudyRecordsKeptTest&, WyxCourseDetailController& page) {
                                 page.navigationController()->popViewControllerAnimated(true);
                             }},
                      WayOut{"PresentedOver", false,
                             [](StudyRecordsKeptTest&, WyxCourseDetailController& page) {
                                 page.navigationController()->presentViewController(
                                     platform::make<platform::ViewController>(), false, nullptr);
                             }},
                      WayOut{"Background", false,
                             [](StudyRecordsKeptTest&, WyxCourseDetailController&) {
                                 post(platform::UIApplicationDidEnterBackgroundNotification);
                             }},
                      WayOut{"AppEnd", false,
                             [](StudyRecordsKeptTest&, WyxCourseDetailController&) {
                                 post(platform::UIApplicationWillTerminateNotification);
                             }},
                      WayOut{"SignOut", false,
                             [](StudyRecordsKeptTest&, WyxCourseDetailController&) {
                                 post(UserDefault::kWillSignOutNotification);
                             }},
                      WayOut{"AnotherTab", true,
                             [](StudyRecordsKeptTest& test, WyxCourseDetailController&) {
                                 ASSERT_TRUE(test.selectTab(2));
                             }},
                      // As the mine tab's sign-out does it: the session key goes with the user.
                      WayOut{"TheAppsSignOut", true,
                             [](StudyRecordsKeptTest& test, WyxCourseDetailController&) {
                                 test.signOut();
                                 EXPECT_FALSE(test.shell());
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

TEST_F(StudyRecordsKeptTest, RecordsLeftAtTheEndOfARunGoAsTheNextStartShowsTheApp) {
    open();
    network(false);
    playFor(12);
    ASSERT_TRUE(tapBack());
    advance();
    ASSERT_EQ(waiting().size(), 3u);
    page.reset();

    restart();
    signIn(kUser);
    launchApp();
    // No course page opened: the shell's appearance sent them.
    EXPECT_EQ(studyEvents(), (Events{"start r701 ", sent(12000), "end r701 demo-trace-0001"}));
    EXPECT_TRUE(waiting().empty());
}

// The file is written off the main thread: an app that ends the moment the records are made
// still leaves them on disk.
TEST_F(StudyRecordsKeptTest, RecordsMadeAsTheAppEndsAreOnDiskAtTheNextStart) {
    open();
    network(false);
    playFor(12);
    ASSERT_TRUE(tapBack());
    page.reset();
    restart();
    EXPECT_EQ(waiting(), (std::vector<std::string>{"study start", "progress ", "study end"}));
    signIn(kUser);
    open();
    EXPECT_EQ(studyEvents(), (Events{"start r701 ", sent(12000), "end r701 demo-trace-0001"}));
}

// With nowhere to write them, the records still go out, once each, from memory.
TEST_F(StudyRecordsKeptTest, RecordsThatCannotBeWrittenStillReachTheDemoOnce) {
    const auto file = KibStudyRecordQueue::fileOf(kUser);
    ASSERT_TRUE(file);
    std::filesystem::remove_all(file->parent_path());
    ASSERT_TRUE(platform::FileManager::createDirectory(file->parent_path().parent_path()).ok());
    ASSERT_TRUE(platform::FileManager::writeFile(file->parent_path(), "not a folder").ok());
    open();
    playFor(9);
    ASSERT_TRUE(tapBack());
    advance();
    EXPECT_TRUE(logHolds("study record queue not written"));
    EXPECT_EQ(studyEvents(), (Events{"start r701 ", sent(9000), "end r701 demo-trace-0001"}));
    KibStudyRecordQueue::shared()->flush();
    advance();
    EXPECT_EQ(studyEvents().size(), 3u);
}

TEST_F(StudyRecordsKeptTest, RecordsASignOutCouldNotSendGoAtTheUsersNextSignIn) {
    openInTheApp();
    network(false);
    playFor(9);
    signOut();
    advance();
    EXPECT_EQ(waiting(), (std::vector<std::string>{"study start", "progress ", "study end"}));
    network(true);
    advance();
    EXPECT_TRUE(studyEvents().empty());  // nobody is signed in to send them

    signIn(kUser);
    UserDefault::sharedUser()->setUserId(std::string(kUser));
    app->presentMainTab();
    advance();
    EXPECT_EQ(studyEvents(), (Events{"start r701 ", sent(9000), "end r701 demo-trace-0001"}));
    EXPECT_TRUE(waiting().empty());
}

// Calls that failed on the way, not by the service's own refusal: each record waits in the
// user's file as one made offline does, and reaches the demo once, in order, when the network
// comes back.
enum class CallFailure { aRenewalThatFails, aKeyRefusedEvenRenewed, aServerError };

class AFailedCall : public StudyRecordsKeptTest, public ::testing::WithParamInterface<CallFailure> {
  protected:
    void breakCalls() {
        switch (GetParam()) {
            case CallFailure::aRenewalThatFails:
                demo().command("sessions expire");
                // The gateway cannot read a renewal token made under another app key; it has no
                // command of its own that fails a renewal.
                setAppKey("0therK3y");
                break;
            case CallFailure::aKeyRefusedEvenRenewed:
                answerBoth(demo::ServiceAnswer::httpStatus(401));
                break;
            case CallFailure::aServerError:
                answerBoth(demo::ServiceAnswer::httpStatus(500));
                break;
        }
    }
    void mendCalls() {
        setAppKey(gateway::test::kAppKey);
        gateway().answers().remove(kStudy);
        gateway().answers().remove(kSync);
    }

  private:
    void answerBoth(const demo::ServiceAnswer& answer) {
        gateway().answers().set(kStudy, answer);
        gateway().answers().set(kSync, answer);
    }
    static void setAppKey(const std::string& key) {
        engine()->setAppKey(key, gateway::test::kAppId, engine()->gatewayUrl(), std::nullopt);
    }
};

TEST_P(AFailedCall, LeavesTheRecordsInTheFileUntilTheyReachTheDemoOnceInOrder) {
    open();
    breakCalls();
    playFor(9);
    ASSERT_TRUE(tapBack());
    advance();
    EXPECT_EQ(waiting(), (std::vector<std::string>{"study start", "progress ", "study end"}));
    EXPECT_TRUE(studyEvents().empty());

    mendCalls();
    network(false);
    network(true);
    advance();
    EXPECT_EQ(studyEvents(), (Events{"start r701 ", sent(9000), "end r701 demo-trace-0001"}));
    EXPECT_TRUE(waiting().empty());
    EXPECT_EQ(gateway().stateful().userState(kUser)["learnProgress"]["r701"]["progress"], 9000);
}

INSTANTIATE_TEST_SUITE_P(CoursePage, AFailedCall,
                         ::testing::Values(CallFailure::aRenewalThatFails,
                                           CallFailure::aKeyRefusedEvenRenewed,
                                           CallFailure::aServerError),
                         [](const ::testing::TestParamInfo<CallFailure>& info) {
                             switch (info.param) {
                                 case CallFailure::aRenewalThatFails:
                                     return "ARenewalThatFails";
                                 case CallFailure::aKeyRefusedEvenRenewed:
                                     return "AKeyRefusedEvenRenewed";
                                 case CallFailure::aServerError:
                                     return "AServerError";
                             }
                             return "";
                         });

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
