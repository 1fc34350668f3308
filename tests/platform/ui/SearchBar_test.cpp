// The search bar and the search controller as a person uses them through the driver: the
// listener's calls in order, the cancel button, the results updater, the dimming cover and where
// it lives when another page is pushed.
#include "platform/ui/SearchBar.h"

#include <string>
#include <vector>

#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/SearchController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/UiTest.h"

namespace platform {
namespace {

// One object fills all three roles and writes to one list, so the order of calls is kept across
// the bar, the updater and the controller. A test hooks up just the roles it wants to see.
class BarLog : public SearchBarDelegate,
               public SearchResultsUpdating,
               public SearchControllerDelegate {
  public:
    bool searchBarShouldBeginEditing(SearchBar&) override {
        calls.push_back("should begin");
        return allowBegin;
    }
    void searchBarTextDidBeginEditing(SearchBar&) override { calls.push_back("began"); }
    void searchBarTextDidEndEditing(SearchBar&) override { calls.push_back("ended"); }
    // An entry gives location, replaced length and new text: "change 1+0 'b'" inserts b after one
    // unit and replaces nothing. Only a replacement that is exactly "x" is refused.
    bool searchBar_shouldChangeTextInRange(SearchBar&, Utf16Range range,
                                           const std::string& text) override {
        calls.push_back("change " + std::to_string(range.location) + "+" +
                        std::to_string(range.length) + " '" + text + "'");
        return text != "x";
    }
    void searchBar_textDidChange(SearchBar&, const std::string& text) override {
        calls.push_back("text '" + text + "'");
    }
    void searchBarSearchButtonClicked(SearchBar&) override { calls.push_back("search"); }
    void searchBarCancelButtonClicked(SearchBar&) override { calls.push_back("cancel"); }
    void updateSearchResultsForSearchController(SearchController& c) override {
        // Text and active state are read during the call, so an update sent before the controller
        // changed its state would show up as a different string.
        calls.push_back("update '" + c.searchBar()->text() + "'" + (c.isActive() ? " active" : ""));
    }
    void willPresentSearchController(SearchController&) override {
        calls.push_back("will present");
    }
    void didPresentSearchController(SearchController&) override { calls.push_back("did present"); }
    void willDismissSearchController(SearchController&) override {
        calls.push_back("will dismiss");
    }
    void didDismissSearchController(SearchController&) override { calls.push_back("did dismiss"); }

    std::vector<std::string> calls;
    bool allowBegin = true;
};

class SearchBarTest : public UiTest {
  protected:
    // Builds page, navigation controller and window anew around the given content, then runs the
    // loop so that the appearance has settled before the driver looks at the screen. The fixture's
    // members keep all three alive, and a second call replaces them.
    void show(const std::shared_ptr<View>& content) {
        page = make<ViewController>();
        page->view()->addSubview(content);
        nav = make<NavigationController>(page);
        window = std::make_shared<Window>();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        loop().runFor(0.5);
    }
    std::string screen() { return ScreenText(driver).text(); }

    std::shared_ptr<BarLog> log = std::make_shared<BarLog>();
    std::shared_ptr<ViewController> page;
    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<Window> window;
    Driver driver;
};

TEST_F(SearchBarTest, TypingReachesTheListenerEditByEditAndTheSearchKeyIsNoText) {
    auto bar = std::make_shared<SearchBar>(Rect{0, 100, 375, SearchBar::kHeight});
    bar->setPlaceholder("请输入关键字");
    // The bar gets a weak reference, so it is the fixture's own pointer that keeps the log alive.
    bar->setDelegate(WeakRef<SearchBarDelegate>(log));
    show(bar);
    EXPECT_NE(screen().find("<placeholder: 请输入关键字>"), std::string::npos) << screen();
    ASSERT_TRUE(driver.tap("请输入关键字").ok);
    EXPECT_TRUE(bar->isEditing());
    ASSERT_TRUE(driver.type("ab").ok);
    ASSERT_TRUE(driver.type("x").ok);  // refused by the listener
    // The newline is reported as a search click. It causes neither a change question nor a text
    // call, which is why "search" directly follows the refused x.
    ASSERT_TRUE(driver.type("\n").ok);
    EXPECT_EQ(bar->text(), "ab");
    // Typing "ab" arrives as two edits, each asked about and then reported. The x is asked about
    // at 2+0 but has no text entry after it, since the refusal leaves the text as it was.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"should begin", "began", "change 0+0 'a'",
                                                    "text 'a'", "change 1+0 'b'", "text 'ab'",
                                                    "change 2+0 'x'", "search"}));
    log->calls.clear();
    EXPECT_TRUE(bar->resignFirstResponder());
    EXPECT_EQ(log->calls, std::vector<std::string>{"ended"});
}

TEST_F(SearchBarTest, ARefusedBeginKeepsTheKeyboardAwayAndTheCancelButtonShowsOnlyWhenAsked) {
    auto bar = std::make_shared<SearchBar>(Rect{0, 100, 375, SearchBar::kHeight});
    bar->setPlaceholder("找");
    bar->setDelegate(WeakRef<SearchBarDelegate>(log));
    log->allowBegin = false;
    show(bar);
    // The result is left unchecked because the refusal is what matters here; the editing state
    // below shows it.
    driver.tap("找");
    EXPECT_FALSE(bar->isEditing());
    EXPECT_EQ(screen().find("取消"), std::string::npos);

    bar->setShowsCancelButton(true, true);
    // The button slides in over this time. Once it is there the field gives up width for it and
    // becomes narrower than the bar less its two margins.
    loop().runFor(SearchBar::kCancelDuration);
    EXPECT_NE(screen().find("[取消]"), std::string::npos) << screen();
    EXPECT_LT(bar->searchField()->frame().width(), 375 - 2 * SearchBar::kMargin);
    ASSERT_TRUE(driver.tap("取消").ok);
    EXPECT_EQ(log->calls.back(), "cancel");
    bar->setShowsCancelButton(false, true);
    loop().runFor(SearchBar::kCancelDuration);
    // The button is hidden only after the animation has run, so the loop must be run before this
    // check.
    EXPECT_TRUE(bar->cancelButton()->isHidden());
    // Forces a layout pass now, so the width below is the one computed without the button: the
    // full 375 less both margins.
    bar->layoutSubviews();
    EXPECT_EQ(bar->searchField()->frame().width(), 375 - 2 * SearchBar::kMargin);
}

TEST_F(SearchBarTest, TheControllerTellsItsUpdaterOfEveryChangeAndCancelEndsTheSearch) {
    auto search = make<SearchController>();
    // The log is made updater and controller delegate but not the bar's delegate, so no "began",
    // "change" or "cancel" entries are expected in this test.
    search->setSearchResultsUpdater(WeakRef<SearchResultsUpdating>(log));
    search->setDelegate(WeakRef<SearchControllerDelegate>(log));
    search->setDimsBackgroundDuringPresentation(false);
    search->searchBar()->setPlaceholder("搜索");
    search->searchBar()->setFrame({0, 100, 375, SearchBar::kHeight});
    show(search->searchBar());
    ASSERT_TRUE(driver.tap("搜索").ok);
    ASSERT_TRUE(driver.type("Py").ok);
    EXPECT_TRUE(search->isActive());
    EXPECT_EQ(search->coverView(), nullptr);  // no dimming, no results page
    // The cancel button needs its animation time before the driver taps it.
    loop().runFor(SearchBar::kCancelDuration);
    ASSERT_TRUE(driver.tap("取消").ok);
    loop().runFor(SearchBar::kCancelDuration);
    EXPECT_FALSE(search->isActive());
    EXPECT_EQ(search->searchBar()->text(), "");
    EXPECT_FALSE(search->searchBar()->isEditing());
    // Presenting ends with an update for the still empty text, then each typed letter brings one
    // more. Cancelling clears the text without an update of its own: the single last one comes
    // after the dismissal and is no longer active.
    EXPECT_EQ(log->calls,
              (std::vector<std::string>{"will present", "did present", "update '' active",
                                        "update 'P' active", "update 'Py' active", "will dismiss",
                                        "did dismiss", "update ''"}));
}

TEST_F(SearchBarTest, TheDimmingCoverStaysWithThePageThatDefinesTheContext) {
    for (const bool defines : {true, false}) {
        // Each pass starts with fresh shared instances, so that nothing from the first window
        // reaches the second.
        SharedInstances::resetAll();
        auto search = make<SearchController>();
        auto table = std::make_shared<TableView>(Rect{0, 0, 375, 600});
        search->searchBar()->setFrame({0, 0, 375, SearchBar::kHeight});
        table->setTableHeaderView(search->searchBar());
        show(table);
        // Set before the search is activated, so the flag is already in place when the cover is
        // put up.
        page->setDefinesPresentationContext(defines);
        search->setActive(true);
        ASSERT_TRUE(search->coverView());
        // Checked only when the page holds the cover, where the bar sits at the top of the page
        // and the cover starts right below it.
        if (defines) EXPECT_EQ(search->coverView()->frame().minY(), SearchBar::kHeight);
        // Pushed without animation to put the first page out of sight while its search is still
        // active.
        nav->pushViewController(make<ViewController>(), false);
        loop().runFor(0.5);
        // With the context page the cover went away with it; without one it is still in front.
        EXPECT_EQ(Driver::isShown(*search->coverView()), !defines) << defines;
        EXPECT_EQ(search->coverView()->superviewPointer() == page->view().get(), defines);
    }
}

// A page that owns its search goes with the window that shows it (the app quitting or starting
// again) while the search is active: its cover leaves a window that is still whole.
TEST_F(SearchBarTest, AnActiveSearchGoesWithItsWindowAndPage) {
    for (const bool defines : {true, false}) {
        SCOPED_TRACE(defines);
        // The page owns its search controller, so destroying the page takes an active search down
        // with it.
        struct SearchPage : ViewController {
            std::shared_ptr<SearchController> search = make<SearchController>();
        };
        auto owner = make<SearchPage>();
        owner->setDefinesPresentationContext(defines);
        auto table = std::make_shared<TableView>(Rect{0, 0, 375, 600});
        owner->search->searchBar()->setFrame({0, 0, 375, SearchBar::kHeight});
        table->setTableHeaderView(owner->search->searchBar());
        owner->view()->addSubview(table);
        // Built by hand and not with show(), whose navigation controller stays in a fixture member
        // and would keep the page alive after the window is gone.
        window = std::make_shared<Window>();
        window->setRootViewController(make<NavigationController>(owner));
        window->makeKeyAndVisible();
        loop().runFor(0.5);
        owner->search->setActive(true);
        ASSERT_TRUE(owner->search->coverView());
        loop().runFor(0.5);
        // Drops the test's own reference first. The page then lives only through the window's
        // controllers, and resetting the window brings down the page, the search and the cover
        // together.
        owner.reset();
        window.reset();
        // Runs whatever the teardown left on the loop. Nothing is asserted afterwards: the test
        // passes when both passes get through without a crash.
        loop().runFor(0.5);
    }
}

}  // namespace
}  // namespace platform
