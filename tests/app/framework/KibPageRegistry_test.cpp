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
    std::string open(std::string_view className, const KibPageArguments& arguments = {}) {
        nav->pushViewController(registry().pageWithClassName(className, arguments), true);
        loop().runFor(platform::ViewController::kTransitionDuration);
        return driver.screen();
    }
    KibPageRegistry& registry() { return KibPageRegistry::shared(); }

    platform::Driver driver;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::NavigationController> nav;
};

TEST_F(KibPageRegistryTest, APageNotBuiltShowsItsNameAndArguments) {
    const KibPageArguments arguments{{"topicRequestType", "96"},
                                     {"courseId", 12},
                                     {"showSignupButton", true},
                                     {"zoneCircle", {{"classId", "7"}}}};
    EXPECT_EQ(open("KibTopicViewController", arguments),
              "[nav] ‹ 返回 | KibTopicViewController | \n"
              "\"KibTopicViewController\"\n"
              "\"This page is not built yet.\"\n"
              "\"courseId: 12\"\n"
              "\"showSignupButton: true\"\n"
              "\"topicRequestType: 96\"\n"
              "\"zoneCircle: {\"classId\":\"7\"}\"\n");
    auto* page = dynamic_cast<KibPlaceholderViewController*>(driver.visiblePage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->className(), "KibTopicViewController");
    EXPECT_EQ(page->arguments(), arguments);
    ASSERT_TRUE(driver.back());
    loop().runFor(platform::ViewController::kTransitionDuration);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(KibPageRegistryTest, ARegisteredPageIsMadeWithItsArguments) {
    registry().registerPageClass<CoursePage>(
        "WyxCourseViewController", [](CoursePage& page, const KibPageArguments& arguments) {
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
    auto page = registry().pageWithClassName("P");
    ASSERT_NE(dynamic_cast<CoursePage*>(page.get()), nullptr);
    EXPECT_EQ(static_cast<CoursePage&>(*page).courseId, "second");
}

TEST_F(KibPageRegistryTest, AMakerThatMakesNothingGivesThePlaceholderAndSaysSo) {
    LogCapture logs;
    registry().registerPage("Broken", [](const KibPageArguments&) { return nullptr; });
    auto page = registry().pageWithClassName("Broken", {{"a", 1}});
    auto* placeholder = dynamic_cast<KibPlaceholderViewController*>(page.get());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->className(), "Broken");
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.lines()[0].error);
}

TEST_F(KibPageRegistryTest, TheSharedRegistryStartsWithTheAppPagesAfterAReset) {
    registry().registerPage(
        "Mine", [](const KibPageArguments&) { return platform::make<platform::ViewController>(); });
    ASSERT_TRUE(registry().hasPage("Mine"));
    platform::SharedInstances::resetAll();
    EXPECT_FALSE(KibPageRegistry::shared().hasPage("Mine"));
    EXPECT_TRUE(KibPageRegistry::shared().hasPage("SignupScanViewController"));
}

}  // namespace
