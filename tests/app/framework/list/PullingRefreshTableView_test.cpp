/*
 * Drives a PullingRefreshTableView with simulated drags on a test loop and checks what it asks its
 * owner for, what its header and footer say and how its insets move. ListOwner supplies the rows,
 * passes scroll events back into the table and records each request, so a test reads the outcome
 * from owner->asked. The fixture's show() builds a fresh owner, table, page and window, and must
 * run before the drag helpers are used. The last tests build LoadingView on its own to check its
 * states and texts.
 */
#include "app/framework/list/PullingRefreshTableView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

using platform::EdgeInsets;
using platform::Point;

constexpr double kRowHeight = 44;
constexpr double kTableHeight = 600;

// The page that owns the table: its rows, its scroll events passed on, what it was asked.
class ListOwner : public platform::Object,
                  public platform::TableViewDataSource,
                  public platform::TableViewDelegate,
                  public PullingRefreshTableViewDelegate {
  public:
    long rows = 0;
    std::vector<std::string> asked;
    std::vector<Point> touched;
    // Null until show() sets it; the two scroll callbacks check for that before they pass an event
    // on.
    std::shared_ptr<PullingRefreshTableView> table;

    long tableView_numberOfRowsInSection(platform::TableView&, long) override { return rows; }
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView&, platform::IndexPath path) override {
        auto cell =
            std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, "row");
        cell->textLabel()->setText("row " + std::to_string(path.row));
        return cell;
    }
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView&,
                                                            platform::IndexPath) override {
        return kRowHeight;
    }
    void scrollViewDidScroll(platform::ScrollView& view) override {
        // The table does not see its own scrolling in this set-up: as the delegate, the owner must
        // forward both the movement and the end of the drag, or no pull would have an effect.
        if (table) table->tableViewDidScroll(view);
    }
    void scrollViewDidEndDragging(platform::ScrollView& view, bool) override {
        if (table) table->tableViewDidEndDragging(view);
    }
    // Names the optional operations this owner implements. An override missing from this list
    // would be declared as not supported, even though the method exists.
    bool respondsTo(Operation operation) const override {
        return operation == Operation::DidStartRefreshing ||
               operation == Operation::DidStartLoading || operation == Operation::TouchesBegan;
    }
    void pullingTableViewTouchesBegan(const std::vector<Point>& touches) override {
        // Points are appended, so touches from several calls add up within one owner.
        touched.insert(touched.end(), touches.begin(), touches.end());
    }
    void pullingTableViewDidStartRefreshing(PullingRefreshTableView&) override {
        asked.push_back("refresh");
    }
    void pullingTableViewDidStartLoading(PullingRefreshTableView&) override {
        asked.push_back("load");
    }
};

class PullingRefreshTableTest : public platform::UiTest {
  protected:
    // May be called repeatedly in one test, as the table-driven cases do: every member is
    // replaced, so requests recorded for an earlier case are gone.
    void show(long type, long rows) {
        owner = platform::make<ListOwner>();
        owner->rows = rows;
        table = std::make_shared<PullingRefreshTableView>(
            platform::Rect(0, 0, 375, kTableHeight), platform::TableViewStyle::Plain, type, owner);
        // The owner gets its table before it becomes the delegate, so scroll events raised from
        // then on can be forwarded.
        owner->table = table;
        table->setDataSource(owner);
        table->setDelegate(owner);
        page = platform::make<platform::ViewController>();
        page->view()->addSubview(table);
        window = std::make_shared<platform::Window>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        loop().runUntilIdle();
    }
    // A finger moves the content by dy points (negative pulls the top down) and stays down.
    void drag(double dy) { ASSERT_TRUE(driver.drag(table, {0, dy})); }
    void release() {
        // A failed ASSERT leaves only this helper, not the test that called it, so later checks in
        // the test still run.
        ASSERT_TRUE(driver.endDrag(table));
        loop().runUntilIdle();
    }
    // Takes a target offset, not a distance. From offset 0, pull(-80) drags by -80; from -60,
    // pull(-120) drags by -60.
    void pull(double to) {
        drag(to - table->contentOffset().y);
        release();
    }
    // Needs a table type that has a header, since the view is dereferenced unchecked; the same
    // holds for footerText() and the footer.
    std::string headerText() const { return table->headerView()->stateLabel()->text(); }
    std::string footerText() const { return table->footerView()->stateLabel()->text(); }

    platform::Driver driver;
    std::shared_ptr<ListOwner> owner;
    std::shared_ptr<PullingRefreshTableView> table;
    std::shared_ptr<platform::ViewController> page;
    std::shared_ptr<platform::Window> window;
};

TEST_F(PullingRefreshTableTest, EachTypeHasItsViewsAndANewTableHasReachedTheEnd) {
    struct Case {
        long type;
        bool header;
        const char* headerText;
        bool footer;
    };
    // The type decides which views exist: 35267 and 35270 have only a header, with refresh and
    // load-more wording respectively, 35268 has only a footer, 35269 has both, and 1 has neither.
    const Case cases[] = {{35267, true, "下拉刷新", false},
                          {35268, false, "", true},
                          {35269, true, "下拉刷新", true},
                          {35270, true, "下拉加载更多", false},
                          {1, false, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        show(c.type, 30);
        EXPECT_TRUE(table->reachedTheEnd());
        ASSERT_EQ(table->headerView() != nullptr, c.header);
        ASSERT_EQ(table->footerView() != nullptr, c.footer);
        if (c.header) {
            // The header is as tall as the table and ends at y = 0, so it lies just above the
            // first row and appears only when the content is pulled down.
            EXPECT_EQ(table->headerView()->frame(),
                      platform::Rect(0, -kTableHeight, 375, kTableHeight));
            EXPECT_EQ(headerText(), c.headerText);
        }
        if (c.footer) {
            // The end was reached before the footer existed; it shows so once scrolled to.
            EXPECT_EQ(footerText(), "上拉加载更多");
            // 30 rows of 44 points end at 1320, which is where the footer must start.
            EXPECT_EQ(table->footerView()->frame().origin.y, 30 * kRowHeight)
                << "the footer follows the content";
        }
    }
}

TEST_F(PullingRefreshTableTest, OnlyAPullBeyondTheTriggerRefreshesOnRelease) {
    struct Case {
        double pulledTo;
        std::vector<std::string> asked;
        const char* text;
        double insetTop;
    };
    // The two pulls lie one point either side of 60. At -61 the release starts a refresh and a top
    // inset of 60 stays in place for the header; at -59 the table falls back to no inset.
    const Case cases[] = {{-61, {"refresh"}, "正在刷新...", 60}, {-59, {}, "下拉刷新", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pulledTo);
        show(35269, 30);
        drag(c.pulledTo);
        // Read while the finger is still down: passing the trigger changes the wording before the
        // release decides anything.
        EXPECT_EQ(headerText(), c.pulledTo < -60 ? "释放刷新" : "下拉刷新");
        release();
        EXPECT_EQ(owner->asked, c.asked);
        EXPECT_EQ(headerText(), c.text);
        EXPECT_EQ(table->contentInset().top, c.insetTop);
        EXPECT_EQ(table->isRefreshing(), !c.asked.empty());
        // Starting a refresh clears the end flag that a new table carries, so the flag is the
        // opposite of having asked.
        EXPECT_EQ(table->reachedTheEnd(), c.asked.empty()) << "a refresh expects more rows";
    }
}

TEST_F(PullingRefreshTableTest, WhileTheHeaderLoadsScrollsAndDragsChangeNothingUntilFinished) {
    show(35269, 30);
    pull(-80);
    ASSERT_EQ(owner->asked, std::vector<std::string>{"refresh"});
    // A second pull beyond the trigger must not ask again while the first refresh is running.
    pull(-120);
    // The content is 1320 high in a 600-point table, so the last offset is 720 and this drag runs
    // well past it. The refresh has cleared the end flag, so only the running refresh keeps the
    // footer from loading.
    drag(2000);
    release();
    EXPECT_EQ(owner->asked, std::vector<std::string>{"refresh"});
    EXPECT_EQ(headerText(), "正在刷新...");
    EXPECT_EQ(footerText(), "上拉加载更多");

    table->tableViewDidFinishedLoading();
    // The header is read after 0.18 seconds of loop time, whereas the load-more test reads the
    // footer and the inset straight after the same call.
    loop().runFor(0.18);
    EXPECT_EQ(headerText(), "下拉刷新");
    EXPECT_FALSE(table->isRefreshing());
    EXPECT_EQ(table->contentInset(), EdgeInsets{});
    // Finishing must also arm the trigger again, not just restore the text.
    pull(-61);
    EXPECT_EQ(owner->asked, (std::vector<std::string>{"refresh", "refresh"}));
}

TEST_F(PullingRefreshTableTest, AFreshLoadMoreTableShowsTheEndAndAsksNothingUntilToldMoreExist) {
    show(35268, 30);
    // 1320 - 600 + 30 = 750, which is 30 points past the last resting offset, enough to bring the
    // footer into play.
    drag(30 * kRowHeight - kTableHeight + 30);
    release();
    EXPECT_EQ(footerText(), "没有啦！");
    EXPECT_TRUE(owner->asked.empty());

    // The flag alone decides whether more is asked for. The footer's text catches up with the next
    // scroll, which is why the old text is still expected here.
    table->setReachedTheEnd(false);
    EXPECT_EQ(footerText(), "没有啦！") << "clearing the flag changes no view";
    drag(20);
    EXPECT_EQ(footerText(), "正在加载...") << "loading starts without a release";
    release();
    // The request comes after the bottom inset has moved, so loop time has to pass before
    // owner->asked is read.
    loop().runFor(0.09);
    loop().runUntilIdle();
    EXPECT_EQ(owner->asked, std::vector<std::string>{"load"});
    EXPECT_EQ(table->contentInset().bottom, 44);

    // Rows are added and reloaded before the table is told that loading is over, so the footer
    // lands below the new content, at 40 * 44 = 1760.
    owner->rows = 40;
    table->reloadData();
    table->tableViewDidFinishedLoading();
    EXPECT_EQ(footerText(), "上拉加载更多");
    EXPECT_EQ(table->contentInset(), EdgeInsets{});
    EXPECT_EQ(table->footerView()->frame().origin.y, 40 * kRowHeight);
}

TEST_F(PullingRefreshTableTest, FewerRowsThanTheScreenStillLoadMore) {
    show(35268, 3);
    table->setReachedTheEnd(false);
    drag(10);
    release();
    loop().runFor(0.09);
    loop().runUntilIdle();
    EXPECT_EQ(owner->asked, std::vector<std::string>{"load"});
    // Three rows fill 132 of 600 points. The inset covers the 468 left over plus 44 for the
    // footer, 512 in all, so the footer can sit at the table's bottom edge and still be scrolled
    // into view.
    EXPECT_EQ(table->contentInset().bottom, 44 + kTableHeight - 3 * kRowHeight);
    EXPECT_EQ(table->footerView()->frame().origin.y, kTableHeight);
}

TEST_F(PullingRefreshTableTest, LoadingAboveKeepsTheFirstRowWhereItWas) {
    show(35270, 30);
    table->setReachedTheEnd(false);
    // Thirty points are enough here, half of what a refresh needs.
    pull(-30);
    EXPECT_EQ(headerText(), "正在加载...");
    EXPECT_TRUE(owner->asked.empty()) << "asked once the inset has moved";
    loop().runFor(0.5);
    loop().runUntilIdle();
    ASSERT_EQ(owner->asked, std::vector<std::string>{"load"});
    EXPECT_EQ(table->contentInset().top, 44);
    // Where row 0 stands on screen during loading, taken from the offset the table recorded for
    // it.
    const double firstRowOnScreen =
        table->rectForRowAtIndexPath({0, 0}).origin.y - table->loadingOffset();

    owner->rows = 35;
    table->reloadData();
    // Five rows of 44 add 220 points, and the former first row is now row 5 at y = 220. For it to
    // stay put, the new content offset must be the loading offset plus 220.
    table->tableViewDidFinishedLoadingWithOffset(5 * kRowHeight);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 5}).origin.y - table->contentOffset().y,
              firstRowOnScreen);
    EXPECT_EQ(table->contentInset(), EdgeInsets{});
    EXPECT_EQ(headerText(), "下拉加载更多");

    // With the end reached, the same pull that loaded before only shows the end text, and the list
    // of requests stays at one.
    table->setReachedTheEnd(true);
    pull(-30);
    EXPECT_EQ(headerText(), "没有啦！");
    EXPECT_EQ(owner->asked, std::vector<std::string>{"load"});
}

TEST_F(PullingRefreshTableTest, ATableWithoutListenerOperationsStartsNoRefresh) {
    show(35267, 30);
    // A plain delegate object without overrides replaces the owner. The pull goes well past 60, so
    // the missing operation alone is what stops the refresh.
    auto quiet = std::make_shared<PullingRefreshTableViewDelegate>();
    table->setPullingDelegate(quiet);
    pull(-80);
    EXPECT_FALSE(table->isRefreshing());
    // Still set, because only a refresh that really starts clears it.
    EXPECT_TRUE(table->reachedTheEnd());
    EXPECT_TRUE(owner->asked.empty());
}

TEST_F(PullingRefreshTableTest, AFingerOnTheTableReachesTheOwnerInTheTablesCoordinates) {
    show(35267, 30);
    table->setFrame({0, 100, 375, kTableHeight});
    // The tap is given in window coordinates. The table starts at y = 100, so 150 becomes 50 in
    // its own.
    ASSERT_TRUE(driver.tapAt({30, 150}).ok);
    ASSERT_EQ(owner->touched.size(), 1u);
    EXPECT_EQ(owner->touched[0], (Point{30, 50}));
}

TEST_F(PullingRefreshTableTest, StateNormalWhileLoadingKeepsTheLoadingText) {
    LoadingView header(platform::Rect(0, -100, 375, 100), true, true);
    header.setState(LoadingView::kStateLoading);
    EXPECT_TRUE(header.loading());
    // The state value changes at once, but text and spinner stay as they are while loading is on.
    // Loading must be switched off first, as below, for a new state to show.
    header.setState(LoadingView::kStateNormal, true);
    EXPECT_EQ(header.state(), LoadingView::kStateNormal);
    EXPECT_EQ(header.stateLabel()->text(), "正在刷新...");
    EXPECT_TRUE(header.activityView()->isAnimating());
    header.setLoading(false);
    header.setState(LoadingView::kStatePulling);
    EXPECT_EQ(header.stateLabel()->text(), "释放刷新");
    EXPECT_FALSE(header.activityView()->isAnimating());
}

TEST_F(PullingRefreshTableTest, EachKindOfViewNamesItsStates) {
    struct Case {
        bool atTop;
        bool isRefresh;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {true, true, {"下拉刷新", "释放刷新", "正在刷新...", "没有啦！"}},
        {true, false, {"下拉加载更多", "释放加载更多", "正在加载...", "没有啦！"}},
        {false, false, {"上拉加载更多", "释放加载更多", "正在加载...", "没有啦！"}}};
    for (const Case& c : cases) {
        LoadingView view(platform::Rect(0, 0, 375, 100), c.atTop, c.isRefresh);
        std::vector<std::string> texts{view.stateLabel()->text()};
        for (int state : {1, 2, 3}) {
            view.setState(state, false);
            // State 2 switches loading on, which would freeze the text for state 3. Switching it
            // off leaves the current text alone, so reading the label afterwards still gives the
            // text of the state just set.
            view.setLoading(false);
            texts.push_back(view.stateLabel()->text());
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(view.dateLabel() != nullptr, c.atTop);
        // An arrow may exist without being shown, so the check is whether it was added to this
        // view. That is the case only for a refresh header.
        EXPECT_EQ(view.arrowView() && view.arrowView()->superviewPointer() == &view,
                  c.atTop && c.isRefresh);
    }
}

}  // namespace
