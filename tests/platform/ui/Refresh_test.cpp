/*
 * Pulls and scrolls a table through the test driver to check the refresh header above its rows and
 * the two kinds of load-more footer below them. The table is 400 points high with rows of 44, so
 * the expected insets and offsets can be worked out by hand. A pull puts the component in its
 * refreshing state, its callback counts the request, and the test then ends the refresh as a page
 * would when its data arrived. Header and back footer callbacks come only after a short animation,
 * so the loop must run before those counts are read.
 */
#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/ui/Driver.h"
#include "platform/ui/RefreshAutoNormalFooter.h"
#include "platform/ui/RefreshBackNormalFooter.h"
#include "platform/ui/RefreshNormalHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

class Rows : public TableViewDataSource {
  public:
    // Twenty rows of 44 make 880 points of content. The table sees a new count only after
    // reloadData.
    long count = 20;
    long tableView_numberOfRowsInSection(TableView&, long) override { return count; }
    std::shared_ptr<TableViewCell> tableView_cellForRowAtIndexPath(TableView& t,
                                                                   IndexPath p) override {
        auto cell = t.dequeueReusableCellWithIdentifier("row");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
        // Set on every call, because a reused cell still carries the text of the row it showed
        // before.
        cell->textLabel()->setText("行 " + std::to_string(p.row));
        return cell;
    }
};

// A list page that loads through the kit: its refresh and load-more counts.
class RefreshListPage : public ViewController {
  public:
    int refreshed = 0;
    int loaded = 0;
    void refresh() { ++refreshed; }
    void loadMore() { ++loaded; }
};

class RefreshTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
        page = make<RefreshListPage>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        rows = std::make_shared<Rows>();
        // With 880 points of content in a 400-point view, the furthest resting offset is 480.
        table = std::make_shared<TableView>(Rect(0, 0, 375, 400));
        table->setDataSource(rows);
        page->view()->addSubview(table);
        loop().runUntilIdle();
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<RefreshListPage> page;
    std::shared_ptr<Rows> rows;
    std::shared_ptr<TableView> table;
    Driver driver;
};

TEST_F(RefreshTest, APullPastTheHeaderRefreshesUntilTheListEndsIt) {
    auto header =
        RefreshNormalHeader::headerWithRefreshingTarget(page.get(), &RefreshListPage::refresh);
    table->setMj_header(header);
    // The header lies just above the content, so it is out of sight at offset zero.
    EXPECT_EQ(header->frame(), Rect(0, -54, 375, 54));

    // Not far enough: back to idle on release.
    ASSERT_TRUE(driver.drag(table, {0, -40}));
    EXPECT_EQ(header->state(), RefreshState::Idle);
    EXPECT_EQ(header->stateLabel()->text(), "下拉可以刷新");
    // Drags add up until the finger lifts: 40 points fall short of the 54-point header, 70 pass
    // it, and the 30 back down make 40 again.
    ASSERT_TRUE(driver.drag(table, {0, -30}));
    EXPECT_EQ(header->state(), RefreshState::Pulling);
    EXPECT_EQ(header->stateLabel()->text(), "松开立即刷新");
    ASSERT_TRUE(driver.drag(table, {0, 30}));
    EXPECT_EQ(header->state(), RefreshState::Idle);
    ASSERT_TRUE(driver.endDrag(table));
    EXPECT_EQ(table->contentOffset(), Point(0, 0));
    loop().runFor(1);
    EXPECT_EQ(page->refreshed, 0);

    ASSERT_TRUE(driver.pullToRefresh(table));
    EXPECT_TRUE(header->isRefreshing());
    // While refreshing, the inset grows by the header's height, which lets the table rest at -54
    // with the header in view.
    EXPECT_EQ(table->contentInset().top, 54);
    EXPECT_EQ(table->contentOffset(), Point(0, -54));
    EXPECT_NE(driver.screen().find("\"正在刷新数据中...\"\n(busy)\n\"最后更新：无记录\"\n"),
              std::string::npos);
    // The state changes at once but the target is called only after the animation, so the count is
    // still zero here.
    EXPECT_EQ(page->refreshed, 0);
    loop().runFor(RefreshComponent::kFastAnimationDuration);
    EXPECT_EQ(page->refreshed, 1);

    // A second pull while refreshing asks nothing more.
    ASSERT_TRUE(driver.pullToRefresh(table));
    loop().runFor(1);
    EXPECT_EQ(page->refreshed, 1);

    header->endRefreshing();
    EXPECT_FALSE(header->isRefreshing());
    EXPECT_EQ(table->contentInset().top, 0);
    EXPECT_EQ(table->contentOffset(), Point(0, 0));
    // The header takes its time from the loop's clock, so the two can be compared exactly.
    EXPECT_EQ(header->lastUpdatedTime(), loop().now());
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the time of day after it unchecked.
    EXPECT_EQ(header->lastUpdatedTimeLabel()->text().rfind("最后更新：今天 ", 0), 0u);
    EXPECT_EQ(driver.screen().find("刷新"), std::string::npos);
}

TEST_F(RefreshTest, ASubclassedHeaderTakesItsOwnTitlesAndStates) {
    class TopHeader : public RefreshNormalHeader {
      public:
        std::vector<RefreshState> seen;
        void setState(RefreshState state) override {
            // Setting the current state again is dropped here, so seen lists real changes only.
            if (state == this->state()) return;
            RefreshNormalHeader::setState(state);
            seen.push_back(state);
        }
    };
    auto header = make<TopHeader>();
    int pulls = 0;
    header->setRefreshingBlock([&] { ++pulls; });
    const std::pair<RefreshState, const char*> titles[] = {
        {RefreshState::Idle, "下拉加载"},
        {RefreshState::Pulling, "松开立即加载"},
        {RefreshState::Refreshing, "正在加载"},
        {RefreshState::NoMoreData, "已经加载完了"}};
    // The label follows at once for the state it is in: the header is idle, so the idle title
    // shows before the header is attached to a table.
    for (const auto& [state, title] : titles) header->setTitle(title, state);
    EXPECT_EQ(header->stateLabel()->text(), "下拉加载");
    table->setMj_header(header);

    header->beginRefreshing();
    EXPECT_EQ(header->stateLabel()->text(), "正在加载");
    loop().runFor(RefreshComponent::kFastAnimationDuration);
    EXPECT_EQ(pulls, 1);
    header->setState(RefreshState::NoMoreData);
    EXPECT_EQ(header->stateLabel()->text(), "已经加载完了");
    EXPECT_TRUE(header->arrowView()->isHidden());
    EXPECT_FALSE(header->loadingView()->isAnimating());
    // Beginning by code goes straight to Refreshing, without passing through Pulling.
    EXPECT_EQ(header->seen,
              (std::vector<RefreshState>{RefreshState::Refreshing, RefreshState::NoMoreData}));
}

TEST_F(RefreshTest, AHeaderStartedOffScreenRefreshesOnceShown) {
    // This table has no superview yet, so a refresh begun on it cannot start and waits as
    // WillRefresh. That already counts as refreshing, and adding the table to the page is what
    // starts it.
    auto offscreen = std::make_shared<TableView>(Rect(0, 0, 375, 400));
    offscreen->setDataSource(rows);
    int pulls = 0;
    auto header = RefreshNormalHeader::headerWithRefreshingBlock([&] { ++pulls; });
    offscreen->setMj_header(header);
    header->beginRefreshing();
    EXPECT_EQ(header->state(), RefreshState::WillRefresh);
    EXPECT_TRUE(header->isRefreshing());
    page->view()->addSubview(offscreen);
    EXPECT_EQ(header->state(), RefreshState::Refreshing);
    loop().runFor(1);
    EXPECT_EQ(pulls, 1);
}

TEST_F(RefreshTest, TheAutomaticFooterLoadsAtTheEndUntilThereIsNoMore) {
    auto footer =
        RefreshAutoNormalFooter::footerWithRefreshingTarget(page.get(), &RefreshListPage::loadMore);
    table->setMj_footer(footer);
    // The automatic footer reserves its 44 points as soon as it is set, unlike the back footer,
    // which takes them only while loading.
    EXPECT_EQ(table->contentInset().bottom, 44);
    EXPECT_EQ(footer->frame().minY(), 20 * 44);

    // Scrolling within the content loads nothing.
    ASSERT_TRUE(driver.swipe(table, {0, 200}));
    EXPECT_EQ(page->loaded, 0);
    ASSERT_TRUE(driver.scrollPastEnd(table));
    // This footer calls its target during the scroll itself, with no loop run needed.
    EXPECT_EQ(page->loaded, 1);
    EXPECT_EQ(footer->stateLabel()->text(), "正在加载更多的数据...");
    ASSERT_TRUE(driver.scrollPastEnd(table));
    // A load is still under way, so reaching the end again asks for nothing.
    EXPECT_EQ(page->loaded, 1);

    // More rows: the footer follows the content down.
    rows->count = 30;
    table->reloadData();
    footer->endRefreshing();
    EXPECT_EQ(footer->frame().minY(), 30 * 44);
    ASSERT_TRUE(driver.scrollPastEnd(table));
    EXPECT_EQ(page->loaded, 2);
    footer->endRefreshingWithNoMoreData();
    EXPECT_EQ(footer->stateLabel()->text(), "已经全部加载完毕");
    // Moves back towards the top first, so that the next scroll arrives at the end anew. Even so,
    // nothing loads until the no-more-data state is reset.
    ASSERT_TRUE(driver.swipe(table, {0, -300}));
    ASSERT_TRUE(driver.scrollPastEnd(table));
    EXPECT_EQ(page->loaded, 2);
    footer->resetNoMoreData();
    ASSERT_TRUE(driver.swipe(table, {0, -300}));
    ASSERT_TRUE(driver.scrollPastEnd(table));
    EXPECT_EQ(page->loaded, 3);

    // A short list loads on a drag upwards; a hidden footer gives its inset back.
    footer->endRefreshing();
    // Two rows fill 88 of the 400 points, so there is no end to scroll to and a small upward drag
    // has to do instead.
    rows->count = 2;
    table->reloadData();
    ASSERT_TRUE(driver.swipe(table, {0, 30}));
    EXPECT_EQ(page->loaded, 4);
    footer->endRefreshing();
    footer->setHidden(true);
    EXPECT_EQ(table->contentInset().bottom, 0);
    table->setMj_footer(nullptr);
    EXPECT_EQ(footer->superview(), nullptr);
}

TEST_F(RefreshTest, TheBackFooterLoadsWhenPulledPastItsHeightAndReleased) {
    int loads = 0;
    auto footer = RefreshBackNormalFooter::footerWithRefreshingBlock([&] { ++loads; });
    table->setMj_footer(footer);
    EXPECT_EQ(table->contentInset().bottom, 0);
    EXPECT_EQ(footer->frame().minY(), 20 * 44);
    // The resting offset at the end of the list: 880 - 400 = 480.
    const double end = 20 * 44 - 400;
    table->setContentOffset({0, end});
    ASSERT_TRUE(driver.drag(table, {0, 30}));
    EXPECT_EQ(footer->state(), RefreshState::Idle);
    EXPECT_EQ(footer->stateLabel()->text(), "上拉可以加载更多");
    // The first drag went 30 points past the end, short of the footer's 44; this one makes it 60,
    // enough to load on release.
    ASSERT_TRUE(driver.drag(table, {0, 30}));
    EXPECT_EQ(footer->stateLabel()->text(), "松开立即加载更多");
    ASSERT_TRUE(driver.endDrag(table));
    EXPECT_EQ(table->contentInset().bottom, 44);
    // On release the table settles at 480 + 44 = 524, which keeps the whole footer in view until
    // loading ends.
    EXPECT_EQ(table->contentOffset(), Point(0, end + 44));
    loop().runFor(RefreshComponent::kFastAnimationDuration);
    EXPECT_EQ(loads, 1);
    footer->endRefreshing();
    EXPECT_EQ(table->contentInset().bottom, 0);
    EXPECT_EQ(table->contentOffset(), Point(0, end));
}

}  // namespace
}  // namespace platform
