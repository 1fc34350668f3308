// The circle screen: its deferred set-up and the circle context, its tabs (two of which present
// a page instead of switching), its dismiss rule, a second screen on top, and the drawer of its
// first tab.
#include "app/community/circle/WyxCircleHomeTabBarController.h"

#include <gtest/gtest.h>

#include "CircleScreenFixture.h"
#include "app/community/WyxCircleHomeDrawerController.h"
#include "app/community/circle/WyxSubjectHomeController.h"
#include "app/community/forums/WyxClassificationHomeController.h"
#include "app/community/forums/WyxClassificationSelectController.h"
#include "app/framework/pages/KibPlaceholderViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarItem.h"

namespace community::test {
namespace {

using Screen = WyxCircleHomeTabBarController;

// Adds nothing to the shared fixture but the name under which these tests are grouped. Each test
// starts with an empty circle id in the context and a fresh root page in the window.
class WyxCircleHomeTabBarControllerTest : public CircleScreenFixture {};

TEST_F(WyxCircleHomeTabBarControllerTest, TheTabsComeATenthOfASecondLaterWithTheCirclesContext) {
    // Puts another circle's id in the shared context first, so that a later "c9999" shows the new
    // screen has not written its own context yet. An empty id could not tell the two states apart.
    openCircle("c9999");
    // Calls the opener directly because `open` would also advance the loop, and the screen could
    // then not be seen before its tabs exist.
    root->gotoSubCircleWithCircleId("c1001", "新任干部培训班", "", "");
    auto screen = topScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(nav->presentedViewController(), screen);
    EXPECT_TRUE(screen->viewControllers().empty());
    EXPECT_EQ(ZoneMenuManager::shared()->circleId(), "c9999");
    // The home page sends its requests as it is made, and it is not made before the set-up, so no
    // detail has been asked for so far.
    EXPECT_TRUE(sent("kib.v2.topic.train_forum_detail").empty());

    // Runs the loop for the delay itself, which makes the deferred set-up due; the advance after
    // it lets the home page's requests be answered.
    platform::RunLoop::main().runFor(Screen::kSetUpDelay);
    advance();
    ASSERT_EQ(screen->viewControllers().size(), 5u);
    EXPECT_EQ(screen->selectedIndex(), Screen::kHomeTab);
    auto menu = ZoneMenuManager::shared();
    EXPECT_EQ(menu->circleId(), "c1001");
    EXPECT_EQ(menu->circleName(), "新任干部培训班");
    // The empty category passed to the opener reads back as no value, not as an empty string. That
    // is how the context marks the whole circle.
    EXPECT_EQ(menu->categoryId(), std::nullopt);
    EXPECT_EQ(menu->menuController(), screen->drawerVC());
    // The home page asked for both parts as it was made, for the whole circle.
    EXPECT_EQ(sent("kib.v2.topic.train_forum_detail"), (std::vector<json>{{"c1001", "", "10001"}}));
    ASSERT_EQ(sent("kib.v2.topic.topiclist").size(), 1u);
    EXPECT_EQ(sent("kib.v2.topic.topiclist")[0][1], "c1001");
    EXPECT_EQ(sent("kib.v2.topic.topiclist")[0][5], "2");
    // The title of the detail reaches the home tab, the forums and the subjects.
    EXPECT_EQ(screen->drawerVC()->navigationItem().title(), "新任干部培训班");
    EXPECT_EQ(screen->classificationVC()->navigationItem().title(), "新任干部培训班");
    EXPECT_EQ(screen->subjectVC()->navigationItem().title(), "新任干部培训班");
    EXPECT_TRUE(shows("[nav] [image:btn_back_normal] | 新任干部培训班 |")) << driver.screen();
}

// Goes through the five tabs on one screen, each step starting from the tab the step before left
// selected.
TEST_F(WyxCircleHomeTabBarControllerTest, TwoTabsPresentTheirPageAndTheOthersSwitch) {
    auto screen = open("c1001", "新任干部培训班");
    ASSERT_NE(screen, nullptr);
    struct Case {
        long tab;
        bool switches;
        const char* presented;  // the class name of the presented page, or none
    };
    // The order matters. Home is selected at first and the two presenting tabs leave it so; then
    // forums, subjects and home follow, so each switching row really moves away from another tab.
    const Case cases[] = {{Screen::kFeaturedTab, false, Screen::kSubscribePage},
                          {Screen::kPostTab, false, WyxClassificationSelectController::kClassName},
                          {Screen::kForumsTab, true, nullptr},
                          {Screen::kSubjectsTab, true, nullptr},
                          {Screen::kHomeTab, true, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        const long before = screen->selectedIndex();
        // The return value tells at once whether the bar may switch, before the loop has run any
        // presentation.
        EXPECT_EQ(screen->selectTabByUser(c.tab), c.switches);
        advance();
        EXPECT_EQ(screen->selectedIndex(), c.switches ? c.tab : before);
        // The cast of a null pointer is null, so a tab that merely switches gives null here and
        // its row ends at the check below.
        auto presented = std::dynamic_pointer_cast<platform::NavigationController>(
            screen->presentedViewController());
        if (!c.presented) {
            EXPECT_EQ(presented, nullptr);
            continue;
        }
        ASSERT_NE(presented, nullptr);
        auto* page = presented->viewControllers().front().get();
        // The post page is recognised by its type, the featured page by its identity with the kept
        // one and by the class name in its registry record.
        if (c.tab == Screen::kPostTab) {
            EXPECT_NE(dynamic_cast<WyxClassificationSelectController*>(page), nullptr);
            EXPECT_EQ(presented->modalTransitionStyle(),
                      platform::ModalTransitionStyle::FlipHorizontal);
        } else {
            // The same kept page each time it is presented.
            EXPECT_EQ(page, screen->subscribeVC().get());
            EXPECT_EQ(KibPageRegistry::shared().recordOf(page)->className, c.presented);
        }
        // The page must be gone before the next row, since the switching rows expect that nothing
        // is presented.
        presented->dismissViewControllerAnimated(false, nullptr);
        advance();
        // Closing it shows the tab that was selected before.
        EXPECT_EQ(screen->selectedIndex(), before);
        // The dismissal closes one level: the circle screen itself stays presented by the app's
        // navigation controller.
        EXPECT_EQ(nav->presentedViewController(), screen);
    }
}

TEST_F(WyxCircleHomeTabBarControllerTest, TheTabItemsAndTheBarCarryTheirLooks) {
    auto screen = open("c1001", "新任干部培训班");
    ASSERT_NE(screen, nullptr);
    const auto& tabs = screen->viewControllers();
    // The size has to be certain before the loop below, which uses the tab's index to read an
    // array of five titles.
    ASSERT_EQ(tabs.size(), 5u);
    const char* titles[] = {"全部", "精华", "", "分类", "专题"};
    for (std::size_t i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(tabs[i]->tabBarItem().title(), titles[i]);
    const auto& pencil = tabs[Screen::kPostTab]->tabBarItem();
    // The insets cancel each other out (6 + -6 = 0), so the image is moved and keeps its size.
    EXPECT_EQ(pencil.imageInsets(), platform::EdgeInsets(6, 0, -6, 0));
    if (pencil.image())
        EXPECT_EQ(pencil.image()->renderingMode(), platform::ImageRenderingMode::AlwaysOriginal);
    EXPECT_EQ(tabs[Screen::kFeaturedTab]->tabBarItem().selectedImage(), nullptr);
    EXPECT_EQ(screen->tabBar().tintColor(), platform::Color::fromRGB255(3, 169, 244));
    EXPECT_EQ(screen->supportedInterfaceOrientations(),
              platform::interface_orientation_mask::Portrait);
    // The home tab is nested three deep: a navigation controller, the drawer as its first page,
    // and the home page as the drawer's centre.
    auto home = std::dynamic_pointer_cast<platform::NavigationController>(tabs[Screen::kHomeTab]);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->navigationBar().barTintColor(), platform::Color::fromRGB255(3, 169, 244));
    EXPECT_EQ(home->viewControllers().front(), screen->drawerVC());
    EXPECT_EQ(screen->drawerVC()->centerViewController(), screen->homeVC());
    // The featured articles, the forums and the subjects have the standard back button.
    EXPECT_FALSE(screen->classificationVC()->navigationItem().leftBarButtonItems().empty());
    EXPECT_FALSE(screen->subjectVC()->navigationItem().leftBarButtonItems().empty());
}

// Sends the same dismissal twice, first with nothing on top of the screen and then with a page
// presented.
TEST_F(WyxCircleHomeTabBarControllerTest, ADismissSentToTheScreenActsOnlyWhileItPresentsAPage) {
    auto screen = open("c1001", "新任干部培训班");
    ASSERT_NE(screen, nullptr);
    // With no page on top, the call must not pass on to the presenter, or the whole circle screen
    // would close.
    screen->dismissViewControllerAnimated(true, nullptr);
    advance();
    EXPECT_EQ(nav->presentedViewController(), screen);

    screen->presentSubscribeVC();
    advance();
    ASSERT_NE(screen->presentedViewController(), nullptr);
    // Now there is a page to close, and the call takes that page away and leaves the screen in
    // place.
    screen->dismissViewControllerAnimated(true, nullptr);
    advance();
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_EQ(nav->presentedViewController(), screen);

    // The drawer's back button closes the screen through the page that presented it.
    ASSERT_TRUE(driver.tapView(screen->drawerVC()->backButton()));
    advance();
    EXPECT_EQ(nav->presentedViewController(), nullptr);
}

TEST_F(WyxCircleHomeTabBarControllerTest, ClosingAScreenOpenedOnTopGivesTheFirstItsContextBack) {
    auto first = open("c1001", "新任干部培训班");
    ASSERT_NE(first, nullptr);
    // Passing the first screen's home page as the opener has the first screen present the new one;
    // without it the root page would be the opener.
    auto forum = open("c1001", "课程讨论", "f110", first->homeVC().get());
    ASSERT_NE(forum, nullptr);
    // `topScreen` returns the latest screen the registry made, so it would hand back the first one
    // again if no second had been made.
    ASSERT_NE(forum, first);
    EXPECT_EQ(first->presentedViewController(), forum);
    EXPECT_EQ(ZoneMenuManager::shared()->categoryId(), "f110");
    EXPECT_EQ(ZoneMenuManager::shared()->circleName(), "课程讨论");
    // The second argument carries the forum; for the whole circle it is an empty string, as in the
    // first test.
    EXPECT_EQ(sent("kib.v2.topic.train_forum_detail").back(), (json{"c1001", "f110", "10001"}));
    EXPECT_TRUE(shows("| 课程讨论 |")) << driver.screen();

    ASSERT_TRUE(driver.tapView(forum->drawerVC()->backButton()));
    advance();
    EXPECT_EQ(first->presentedViewController(), nullptr);
    // The context is shared by all circle screens and the second one overwrote it, so closing that
    // one has to bring back the category, the name and the drawer together.
    EXPECT_EQ(ZoneMenuManager::shared()->categoryId(), std::nullopt);
    EXPECT_EQ(ZoneMenuManager::shared()->circleName(), "新任干部培训班");
    // The drawer the context names is the first screen's again, so its pops reach that screen.
    EXPECT_EQ(ZoneMenuManager::shared()->menuController(), first->drawerVC());
}

// Covers a back button that moves between tabs instead of closing a screen, and a list that is
// kept between two visits.
TEST_F(WyxCircleHomeTabBarControllerTest, TheSubjectsBackButtonGoesToTheFirstTab) {
    auto screen = open("c1001", "新任干部培训班");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->selectTabByUser(Screen::kSubjectsTab));
    advance();
    // One request has gone out by now. The same count at the end shows that the second visit used
    // what the first one loaded.
    EXPECT_EQ(sent("kib.v2.topic.train_forum_special_list").size(), 1u);
    screen->subjectVC()->didBackButtonClicked();
    advance();
    EXPECT_EQ(screen->selectedIndex(), Screen::kHomeTab);
    // Going back from the subjects leaves the circle screen presented; it is the drawer's back
    // button that closes it.
    EXPECT_EQ(nav->presentedViewController(), screen);
    // Shown again, the subjects are not asked for again.
    ASSERT_TRUE(screen->selectTabByUser(Screen::kSubjectsTab));
    advance();
    EXPECT_EQ(sent("kib.v2.topic.train_forum_special_list").size(), 1u);
}

}  // namespace
}  // namespace community::test
