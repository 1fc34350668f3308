/*
 * Opens a drop-down list over a host view, picks rows from it and closes it again. show() adds the
 * popup to its host and springs the table from zero height to its rows, a tap on a row moves the
 * check mark and calls the picked block, and a tap on the dimmed area shrinks the table and then
 * removes the popup. Animations are checked through the records kept by the shared Application's
 * animator, and closing needs the loop to run before the popup leaves its host.
 */
#include "app/framework/controls/WyxPopUpView.h"

#include <gtest/gtest.h>

#include "ControlsPage.h"
#include "platform/ui/Application.h"

using namespace platform;

namespace {

class WyxPopUpViewTest : public ControlsPageTest {
  protected:
    // Anchored as the class address book anchors its sort menu.
    std::shared_ptr<WyxPopUpView> popUp(std::vector<std::string> items) {
        auto host = page->view();
        return WyxPopUpView::initFromSuperView(host, {host->bounds().width() / 2 - 20, 64},
                                               std::move(items));
    }
    const std::vector<std::string> sorts{"按姓名", "按学号", "按单位", "按职务", "按地区"};
};

TEST_F(WyxPopUpViewTest, TheListOpensToItsRowsWithASpring) {
    struct Case {
        std::size_t items;
        double height;
    };
    // Each row is 44 high, so five rows give 220 and an empty list opens to nothing.
    for (const Case& c : {Case{5, 220}, Case{1, 44}, Case{0, 0}}) {
        SCOPED_TRACE(c.items);
        auto popup = popUp(std::vector<std::string>(sorts.begin(), sorts.begin() + c.items));
        // The table starts at the anchor and runs to the host's right edge: on a 375-wide host,
        // 375 / 2 - 20 = 167.5 and 375 - 167.5 = 207.5. Only the height changes on opening.
        EXPECT_EQ(popup->tableView()->frame(), Rect(167.5, 64, 207.5, 0));
        popup->show();
        EXPECT_TRUE(popup->isShow());
        EXPECT_EQ(popup->frame(), page->view()->bounds());
        EXPECT_EQ(popup->tableView()->frame(), Rect(167.5, 64, 207.5, c.height));
        // The newest record is read right after show(), before anything else can animate.
        const auto& spring = Application::sharedApplication().animator().records().back();
        EXPECT_EQ(spring.kind, AnimationRecord::Kind::Spring);
        EXPECT_EQ(spring.duration, 0.5);
        EXPECT_EQ(spring.damping, 0.6);
        EXPECT_EQ(spring.velocity, 0.5);
        popup->removeFromSuperview();
    }
}

TEST_F(WyxPopUpViewTest, APickMovesTheCheckMarkAndReachesTheCallback) {
    auto popup = popUp(sorts);
    EXPECT_EQ(popup->selectedIndex(), WyxPopUpView::kNoSelection);
    popup->show();
    // Never marked: no row is checked.
    EXPECT_EQ(driver.screen(), "\"按姓名\"\n\"按学号\"\n\"按单位\"\n\"按职务\"\n\"按地区\"\n");

    std::vector<std::pair<unsigned long, std::string>> picked;
    popup->pickedWithBlock([&](unsigned long index, const std::string& item) {
        picked.push_back({index, item});
    });
    // Marking from code moves the check mark without calling the block; the list of picks below
    // holds just the two taps.
    popup->setSelectedIndex(0);
    EXPECT_TRUE(driver.screen().starts_with("\"按姓名\"\n✓\n\"按学号\""));
    ASSERT_TRUE(driver.tap("按单位"));
    ASSERT_TRUE(driver.tap("按单位"));  // the marked row again
    EXPECT_EQ(picked,
              (std::vector<std::pair<unsigned long, std::string>>{{2, "按单位"}, {2, "按单位"}}));
    EXPECT_EQ(popup->selectedIndex(), 2u);
    EXPECT_TRUE(popup->isShow());  // the owner closes it
    auto marked = popup->tableView()->cellForRowAtIndexPath({0, 2});
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->accessoryType(), TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(marked->textLabel()->textColor(), Color::fromRGB255(3, 169, 244));
    EXPECT_FALSE(marked->isSelected());
    auto other = popup->tableView()->cellForRowAtIndexPath({0, 0});
    EXPECT_EQ(other->accessoryType(), TableViewCellAccessoryType::None);
    EXPECT_EQ(other->textLabel()->textColor(), Color::darkTextColor());

    // The block is optional: with none set, a tap still moves the selection to row 4 and the two
    // earlier picks stay as they were.
    popup->pickedWithBlock(nullptr);
    ASSERT_TRUE(driver.tap("按地区"));
    EXPECT_EQ(popup->selectedIndex(), 4u);
    EXPECT_EQ(picked.size(), 2u);
}

TEST_F(WyxPopUpViewTest, ATapOnTheDimmedAreaClosesItWithoutAPick) {
    auto popup = popUp(sorts);
    int picks = 0;
    popup->pickedWithBlock([&](unsigned long, const std::string&) { ++picks; });
    popup->show();
    ASSERT_TRUE(driver.tapView(popup->bgView()));
    EXPECT_FALSE(popup->isShow());
    EXPECT_EQ(popup->tableView()->frame().height(), 0);
    EXPECT_EQ(Application::sharedApplication().animator().records().back().duration, 0.3);
    // isShow() turns false as soon as the area is tapped, but the popup stays in its host until
    // the hiding time has run out.
    loop().runFor(WyxPopUpView::kHideDuration);
    EXPECT_EQ(popup->superview(), nullptr);
    EXPECT_EQ(picks, 0);
    EXPECT_EQ(driver.screen(), "");

    // Shown again, it keeps its mark and opens to its rows.
    popup->setSelectedIndex(1);
    popup->show();
    EXPECT_EQ(popup->tableView()->frame().height(), 220);
    EXPECT_NE(driver.screen().find("\"按学号\"\n✓\n"), std::string::npos);
}

}  // namespace
