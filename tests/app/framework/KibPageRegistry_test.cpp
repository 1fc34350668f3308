/*
 * Drives the page registry, which turns a class name, JSON arguments and links to other objects
 * into a page, and falls back to a placeholder when no maker yields one. The fixture puts a
 * navigation controller in a window; open() pushes what the registry made, lets the transition
 * finish and returns the screen as text, so whole screens are compared as strings. Tests that need
 * no screen ask the registry directly and look at the page object. Registrations and the record of
 * made pages live in one shared registry, and the tests count on finding it fresh: one expects
 * exactly two recorded pages.
 */
#include "app/framework/KibPageRegistry.h"

#include <gtest/gtest.h>

#include "app/framework/pages/KibPlaceholderViewController.h"
#include "app/support/LogCapture.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace {

// A built page: it shows the one argument it reads.
class CoursePage : public platform::ViewController {
  public:
    void setCourseId(std::string id) { courseId = std::move(id); }
    // The label takes courseId once, when the view loads, so the id has to be set before the page
    // is pushed; a later setCourseId would not change the screen.
    void viewDidLoad() override {
        setTitle("课程");
        auto label = std::make_shared<platform::Label>(platform::Rect(15, 80, 345, 20));
        label->setText("course " + courseId);
        view()->addSubview(label);
    }
    std::string courseId;
};

class KibPageRegistryTest : public platform::UiTest {
  protected:
    // The base fixture is set up first. The plain root page gives every pushed page something to
    // go back to, and running the loop until idle settles it before a test pushes.
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<platform::Window>();
        nav = platform::make<platform::NavigationController>(
            platform::make<platform::ViewController>());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        loop().runUntilIdle();
    }
    // Opens the page as another subsystem would, and reads the screen once it is in.
    std::string open(std::string_view className, const KibPageArguments& arguments = {},
                     const KibPageLinks& links = {}) {
        // The push is animated, so the loop runs for the full transition before the screen is
        // read. Pages pile up within a test: a second open() lies on top of the first, and its
        // back button then carries the first page's title instead of 返回.
        nav->pushViewController(registry().pageWithClassName(className, arguments, links), true);
        loop().runFor(platform::ViewController::kTransitionDuration);
        return driver.screen();
    }
    KibPageRegistry& registry() { return KibPageRegistry::shared(); }

    platform::Driver driver;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::NavigationController> nav;
};

TEST_F(KibPageRegistryTest, APageNotBuiltShowsItsNameAndArguments) {
    // The arguments are deliberately out of order, while the placeholder lists them sorted by key.
    // The string "96" and the number 12 both print bare, and a nested object prints as compact
    // JSON.
    const KibPageArguments arguments{{"topicRequestType", "96"},
                                     {"courseId", 12},
                                     {"showSignupButton", true},
                                     {"zoneCircle", {{"classId", "7"}}}};
    EXPECT_EQ(open("KibSampleUnbuiltViewController", arguments),
              "[nav] ‹ 返回 | KibSampleUnbuiltViewController | \n"
              "\"KibSampleUnbuiltViewController\"\n"
              "\"This page is not built yet.\"\n"
              "\"courseId: 12\"\n"
              "\"showSignupButton: true\"\n"
              "\"topicRequestType: 96\"\n"
              "\"zoneCircle: {\"classId\":\"7\"}\"\n");
    auto* page = dynamic_cast<KibPlaceholderViewController*>(driver.visiblePage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->className(), "KibSampleUnbuiltViewController");
    EXPECT_EQ(page->arguments(), arguments);
    ASSERT_TRUE(driver.back());
    // Going back is animated too; once it has run, only the root page is left on the stack.
    loop().runFor(platform::ViewController::kTransitionDuration);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(KibPageRegistryTest, ARegisteredPageIsMadeWithItsArguments) {
    registry().registerPageClass<CoursePage>(
        "WyxCourseViewController", [](CoursePage& page, const KibPageArguments& arguments) {
            // A missing argument comes back as a JSON null and not as an error, so the type check
            // covers both cases: "31" gives 31, while an absent id, or a number such as 31, gives
            // "?".
            const auto& id = KibPageRegistry::argument(arguments, "courseId");
            page.setCourseId(id.is_string() ? id.get<std::string>() : "?");
        });
    EXPECT_TRUE(registry().hasPage("WyxCourseViewController"));
    EXPECT_EQ(open("WyxCourseViewController", {{"courseId", "31"}}),
              "[nav] ‹ 返回 | 课程 | \n\"course 31\"\n");
    // An argument that is not there reads as null.
    EXPECT_EQ(open("WyxCourseViewController"), "[nav] ‹ 课程 | 课程 | \n\"course ?\"\n");
}

TEST_F(KibPageRegistryTest, RegisteringAgainReplacesTheMaker) {
    registry().registerPageClass<CoursePage>(
        "P", [](CoursePage& page, const KibPageArguments&) { page.setCourseId("first"); });
    registry().registerPageClass<CoursePage>(
        "P", [](CoursePage& page, const KibPageArguments&) { page.setCourseId("second"); });
    // This page is never pushed, so its view is not needed and the id is read straight from the
    // object. The maker has already run by the time the call returns.
    auto page = registry().pageWithClassName("P");
    ASSERT_NE(dynamic_cast<CoursePage*>(page.get()), nullptr);
    EXPECT_EQ(static_cast<CoursePage&>(*page).courseId, "second");
}

TEST_F(KibPageRegistryTest, AMakerThatMakesNothingGivesThePlaceholderAndSaysSo) {
    // The capture has to exist before the page is asked for, or the error line would be missed.
    LogCapture logs;
    registry().registerPage("Broken", [](const KibPageArguments&, const KibPageLinks&) {
        return std::shared_ptr<platform::ViewController>();
    });
    // The maker is registered but returns null. The caller still gets a page, a placeholder that
    // keeps the asked-for name, and exactly one line is logged, marked as an error.
    auto page = registry().pageWithClassName("Broken", {{"a", 1}});
    auto* placeholder = dynamic_cast<KibPlaceholderViewController*>(page.get());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->className(), "Broken");
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.lines()[0].error);
}

TEST_F(KibPageRegistryTest, TheSharedRegistryStartsWithTheAppPagesAfterAReset) {
    registry().registerPage("Mine", [](const KibPageArguments&, const KibPageLinks&) {
        return platform::make<platform::ViewController>();
    });
    ASSERT_TRUE(registry().hasPage("Mine"));
    // The reset drops the registry together with "Mine". The next shared() call yields one that
    // knows the app's own pages again, so both checks below fetch it anew.
    platform::SharedInstances::resetAll();
    EXPECT_FALSE(KibPageRegistry::shared().hasPage("Mine"));
    EXPECT_TRUE(KibPageRegistry::shared().hasPage("SignupScanViewController"));
}

// A listener interface a page tells its outcome through.
class Listener {
  public:
    virtual ~Listener() = default;
    virtual void pageDidFinish() = 0;
};

// One object is both a page and a listener, so the same opener can fill both links; the counter
// shows that a call through the interface reached it.
class OpeningPage : public platform::ViewController, public Listener {
  public:
    void pageDidFinish() override { ++finished; }
    int finished = 0;
};

// A built page that takes a listener and an origin page.
class ListeningPage : public platform::ViewController {
  public:
    // This page holds its listener strongly and its origin weakly. The strong hold is the page's
    // own choice, since the links themselves do not keep the listener alive.
    std::shared_ptr<Listener> listener;
    std::weak_ptr<platform::ViewController> origin;
};

TEST_F(KibPageRegistryTest, ListenerAndOriginReachTheBuiltPageAndThePlaceholderShowsThem) {
    auto opener = platform::make<OpeningPage>();
    registry().registerPageClass<ListeningPage>(
        "WyxListeningViewController",
        [](ListeningPage& page, const KibPageArguments&, const KibPageLinks& links) {
            // The link does not carry the interface type; listenerAs looks for the asked-for
            // interface on the linked object and returns an owning pointer.
            page.listener = links.listenerAs<Listener>();
            page.origin = links.origin;
        });
    // The same opener serves as listener and origin. The third link stays null, and the
    // placeholder prints no line for it.
    const KibPageLinks links{opener, opener, nullptr};
    auto built = registry().pageWithClassName("WyxListeningViewController", {}, links);
    auto* page = dynamic_cast<ListeningPage*>(built.get());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->listener, nullptr);
    page->listener->pageDidFinish();
    EXPECT_EQ(opener->finished, 1);
    EXPECT_EQ(page->origin.lock(), opener);

    EXPECT_EQ(open("WyxNotBuiltController", {{"classDetail", {{"id", "c9"}}}}, links),
              "[nav] ‹ 返回 | WyxNotBuiltController | \n"
              "\"WyxNotBuiltController\"\n"
              "\"This page is not built yet.\"\n"
              "\"classDetail: {\"id\":\"c9\"}\"\n"
              "\"listener: OpeningPage\"\n"
              "\"origin: OpeningPage\"\n");
    auto* placeholder = dynamic_cast<KibPlaceholderViewController*>(driver.visiblePage());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->links().listenerAs<Listener>().get(), opener.get());
    // Neither link is owned by the page it was handed to.
    built.reset();
    // The built page held the listener strongly and had to go first. After that the opener's own
    // pointer is the last owner: the local links, the placeholder's copy and the registry's record
    // must all be weak, or this would not expire.
    std::weak_ptr<OpeningPage> gone = opener;
    opener.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(placeholder->links().origin.lock(), nullptr);
}

TEST_F(KibPageRegistryTest, EveryPageMadeIsRecordedBuiltOrNot) {
    auto opener = platform::make<OpeningPage>();
    registry().registerPageClass<CoursePage>("WyxCourseViewController");
    // Both pages are kept in locals because the record refers to them weakly; with the result
    // thrown away, made[0].page.lock() would be null. No setup function is registered here, yet
    // the arguments are recorded all the same.
    auto built =
        registry().pageWithClassName("WyxCourseViewController", {{"courseId", "31"}}, {opener, {}});
    auto placeholder = registry().pageWithClassName("KibSampleUnbuiltViewController", {{"a", 1}});
    const auto& made = registry().madePages();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].className, "WyxCourseViewController");
    EXPECT_EQ(made[0].arguments, (KibPageArguments{{"courseId", "31"}}));
    EXPECT_EQ(made[0].links.listener.lock(), opener);
    EXPECT_EQ(made[0].page.lock(), built);
    EXPECT_EQ(made[1].className, "KibSampleUnbuiltViewController");
    // recordOf returns the address of the entry inside the record, not a copy. The opener was made
    // without the registry, so it has no entry and gives null.
    EXPECT_EQ(registry().recordOf(placeholder.get()), &made[1]);
    EXPECT_EQ(registry().recordOf(opener.get()), nullptr);
    // A long run keeps only the latest pages.
    for (std::size_t i = 0; i < KibPageRegistry::kRecordedPages; ++i) {
        registry().pageWithClassName("P" + std::to_string(i));
    }
    // Two pages were recorded before the loop added kRecordedPages more, so the two oldest fell
    // out and P0 is now at the front. The loop's pages were dropped at once; their entries stay.
    EXPECT_EQ(registry().madePages().size(), KibPageRegistry::kRecordedPages);
    EXPECT_EQ(registry().madePages().front().className, "P0");
}

}  // namespace
