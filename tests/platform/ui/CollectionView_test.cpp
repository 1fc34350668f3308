/*
 * Checks a collection view with a flow layout: which cells it asks for, how it scrolls and
 * selects, and where the layout puts its items. One strip object is both data source and delegate;
 * it supplies the item count, cells and sizes, and logs taps and the places where scrolling comes
 * to rest. The tests set the strip's count before a collection loads, then compare offsets, frames
 * and screen text with values worked out from the item size.
 */
#include "platform/ui/CollectionView.h"

#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

class Tile : public CollectionViewCell {
  public:
    std::shared_ptr<Label> label = std::make_shared<Label>();
    explicit Tile(const Rect& frame) : CollectionViewCell(frame) {
        label->setAutoresizingMask(autoresizing::FlexibleWidth | autoresizing::FlexibleHeight);
        contentView()->addSubview(label);
    }
    // The base class lays out first; the label then fills the content view, so a reused cell given
    // another size does not keep an old label frame.
    void layoutSubviews() override {
        CollectionViewCell::layoutSubviews();
        label->setFrame(contentView()->bounds());
    }
};

// A strip of pictures offered many times over, as an endless banner does.
class Strip : public CollectionViewDataSource, public CollectionViewDelegate {
  public:
    long items = 0;
    int made = 0;
    // When empty, an item is as large as the collection view itself, which makes every item one
    // page of a paged strip.
    std::optional<Size> itemSize;
    std::vector<std::string> events;
    long collectionView_numberOfItemsInSection(CollectionView&, long) override { return items; }
    std::shared_ptr<CollectionViewCell> collectionView_cellForItemAtIndexPath(
        CollectionView& c, IndexPath p) override {
        // The cast relies on Tile being the class registered under "tile", as the fixture's
        // collection() does.
        auto cell =
            std::static_pointer_cast<Tile>(c.dequeueReusableCellWithReuseIdentifier("tile", p));
        // Counts requests for a cell, whether it was newly built or reused.
        ++made;
        // Three texts repeat along the strip, so item 4 shows "图 1". The text is set on each
        // request because a reused cell still carries its former one.
        cell->label->setText("图 " + std::to_string(p.item() % 3));
        return cell;
    }
    std::optional<Size> collectionView_layout_sizeForItemAtIndexPath(CollectionView& c,
                                                                     CollectionViewLayout&,
                                                                     IndexPath) override {
        return itemSize ? itemSize : std::optional(c.frame().size);
    }
    void collectionView_didSelectItemAtIndexPath(CollectionView&, IndexPath p) override {
        events.push_back("select " + std::to_string(p.item()));
    }
    void scrollViewDidEndDecelerating(ScrollView& v) override {
        events.push_back("rest at " + std::to_string(static_cast<int>(v.contentOffset().x)));
    }
};

class CollectionViewTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
        page = make<ViewController>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        strip = std::make_shared<Strip>();
    }

    // Spacing is zero by default here, so item n of a full-width strip starts at exactly n times
    // the width.
    std::shared_ptr<CollectionView> collection(CollectionViewScrollDirection direction,
                                               Rect frame) {
        auto layout = std::make_shared<CollectionViewFlowLayout>();
        layout->setScrollDirection(direction);
        layout->setMinimumLineSpacing(0);
        layout->setMinimumInteritemSpacing(0);
        auto made = std::make_shared<CollectionView>(frame, layout);
        made->registerClass<Tile>("tile");
        made->setDataSource(strip);
        made->setDelegate(strip);
        page->view()->addSubview(made);
        return made;
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<ViewController> page;
    std::shared_ptr<Strip> strip;
    Driver driver;
};

TEST_F(CollectionViewTest, AHorizontalPagedStripShowsOnlyTheItemsInSightAndReportsTaps) {
    strip->items = 3000;
    auto banner = collection(CollectionViewScrollDirection::Horizontal, {0, 64, 375, 150});
    banner->setPagingEnabled(true);
    loop().runUntilIdle();
    EXPECT_EQ(banner->contentSize(), Size(375 * 3000, 150));
    // Item 1 starts at x = 375, right at the view's edge, and does not count as visible.
    EXPECT_EQ(banner->indexPathsForVisibleItems(), (std::vector<IndexPath>{{0, 0}}));
    EXPECT_EQ(driver.screen(), "\"图 0\"\n");

    banner->scrollToItemAtIndexPath({0, 1}, CollectionViewScrollPosition::Left, true);
    // The offset has its final value at once, even for an animated scroll.
    EXPECT_EQ(banner->contentOffset(), Point(375, 0));
    EXPECT_EQ(driver.screen(), "\"图 1\"\n");
    ASSERT_TRUE(driver.scrollToPage(banner, 4));
    loop().runFor(1);
    // Page 4 rests at 4 × 375 = 1500. It is the only entry, so the scroll by code before it
    // reported no rest.
    EXPECT_EQ(strip->events, std::vector<std::string>{"rest at 1500"});
    ASSERT_TRUE(driver.tapItem(banner, {0, 4}));
    // Item 57 is out of sight, so the driver scrolls to it before tapping, which leaves the offset
    // at 57 × 375.
    ASSERT_TRUE(driver.tapItem(banner, {0, 57}));
    EXPECT_EQ(strip->events.back(), "select 57");
    EXPECT_EQ(banner->contentOffset(), Point(57 * 375, 0));
    // Items run from 0 to 2999.
    EXPECT_FALSE(driver.tapItem(banner, {0, 3000}));
    // Cells are reused as the strip moves: a few are ever made.
    EXPECT_LE(banner->visibleCells().size(), 2u);
    EXPECT_LT(strip->made, 10);
}

TEST_F(CollectionViewTest, TheFlowLayoutFillsLinesThenWraps) {
    // Three items of 100 fit across 375, and the 75 left over is not spread between them. Seven
    // items make three rows, 240 high.
    struct Case {
        const char* name;
        CollectionViewScrollDirection direction;
        EdgeInsets inset;
        double spacing;
        long item;
        Rect expected;
        Size content;
    };
    // Items of 100 × 80 in a 375 × 300 view, seven of them.
    const Case cases[] = {
        {"third of the first row",
         CollectionViewScrollDirection::Vertical,
         {},
         0,
         2,
         {200, 0, 100, 80},
         {375, 240}},
        {"wrapped to the second row",
         CollectionViewScrollDirection::Vertical,
         {},
         0,
         3,
         {0, 80, 100, 80},
         {375, 240}},
        {"insets and spacing",
         CollectionViewScrollDirection::Vertical,
         {10, 20, 10, 20},
         5,
         4,
         {125, 95, 100, 80},
         {375, 270}},
        {"horizontal columns",
         CollectionViewScrollDirection::Horizontal,
         {},
         0,
         4,
         {100, 80, 100, 80},
         {300, 300}},
    };
    strip->items = 7;
    strip->itemSize = Size(100, 80);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = collection(c.direction, {0, 0, 375, 300});
        grid->collectionViewLayout()->setSectionInset(c.inset);
        grid->collectionViewLayout()->setMinimumLineSpacing(c.spacing);
        grid->collectionViewLayout()->setMinimumInteritemSpacing(c.spacing);
        grid->reloadData();
        // With insets, item 4 is second in the second row: x = 20 + 100 + 5 = 125, y = 10 + 80 + 5
        // = 95, and the height is 10 + 3 × 80 + 2 × 5 + 10 = 270. Horizontally the lines are
        // columns: three items of 80 fit into 300, so item 4 is second in the second column.
        EXPECT_EQ(grid->frameForItemAtIndexPath({0, c.item}), c.expected);
        EXPECT_EQ(grid->contentSize(), c.content);
        // Takes this grid off the page so that the next case does not lie on top of it.
        grid->removeFromSuperview();
    }
}

}  // namespace
}  // namespace platform
