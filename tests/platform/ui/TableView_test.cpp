/*
 * Shows tables whose rows come from one scripted object that is both data source and delegate. A
 * test fills in its vectors and optional answers, lets the loop lay the table out, then acts
 * through the table's own calls or through a Driver playing the user. Results are read from row
 * geometry, from the recorded delegate events, from the counts of cells asked for and made, and
 * from the text of the screen. The model and the table must change together: a changed vector
 * needs a reload or a matching insert or delete, and several tests check what happens when the two
 * agree or differ.
 */
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Driver.h"
#include "platform/ui/TableViewChecks.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// A list page's table roles: rows from a vector per section, cells with one reuse id.
class TableViewRows : public TableViewDataSource, public TableViewDelegate {
  public:
    // The whole model: the outer vector gives the number of sections, the inner ones the rows. The
    // table is not told of a change here; the test has to do that.
    std::vector<std::vector<std::string>> sections;
    // The optional answers below stand for a delegate with no opinion when empty, which is not the
    // same as answering 0.
    std::optional<double> rowHeight;
    std::optional<double> headerHeight;
    std::optional<std::string> title;
    std::optional<IndexPath> checked;
    std::optional<long> editableSection;
    std::optional<std::string> deleteTitle;
    std::vector<std::string> index;
    std::vector<std::string> events;
    // Asked counts each request for a cell, made only those the reuse pool could not serve. Their
    // difference shows how often a cell was reused.
    int cellsAsked = 0;
    int cellsMade = 0;

    long numberOfSectionsInTableView(TableView&) override {
        return static_cast<long>(sections.size());
    }
    long tableView_numberOfRowsInSection(TableView&, long s) override {
        return static_cast<long>(sections[static_cast<std::size_t>(s)].size());
    }
    std::shared_ptr<TableViewCell> tableView_cellForRowAtIndexPath(TableView& t,
                                                                   IndexPath p) override {
        ++cellsAsked;
        auto cell = t.dequeueReusableCellWithIdentifier("cellId");
        if (!cell) {
            ++cellsMade;
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "cellId");
        }
        // Text and accessory are set on every request, also to None, because a reused cell still
        // carries those of the row it showed before.
        cell->textLabel()->setText(
            sections[static_cast<std::size_t>(p.section)][static_cast<std::size_t>(p.row)]);
        // An empty optional equals no path, so no row gets a mark until a test sets one.
        cell->setAccessoryType(checked == p ? TableViewCellAccessoryType::Checkmark
                                            : TableViewCellAccessoryType::None);
        return cell;
    }
    std::optional<std::string> tableView_titleForHeaderInSection(TableView&, long) override {
        return title;
    }
    std::optional<double> tableView_heightForRowAtIndexPath(TableView&, IndexPath) override {
        return rowHeight;
    }
    std::optional<double> tableView_heightForHeaderInSection(TableView&, long) override {
        return headerHeight;
    }
    void tableView_didSelectRowAtIndexPath(TableView&, IndexPath p) override {
        events.push_back("select " + p.description());
    }
    void tableView_didDeselectRowAtIndexPath(TableView&, IndexPath p) override {
        events.push_back("deselect " + p.description());
    }
    bool tableView_canEditRowAtIndexPath(TableView&, IndexPath p) override {
        // With no editable section set the comparison is false for every row, so nothing can be
        // swiped.
        return editableSection == p.section;
    }
    std::optional<std::string> tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(
        TableView&, IndexPath) override {
        return deleteTitle;
    }
    // As a list page deletes: the model first, then the row, or its section when it was the
    // section's last.
    void tableView_commitEditingStyle(TableView& t, TableViewCellEditingStyle style,
                                      IndexPath p) override {
        events.push_back("commit " + p.description());
        if (style != TableViewCellEditingStyle::Delete) return;
        // A reference into the model, so the check for an empty section has to come before that
        // section is erased. Deleting the only row of section 1 removes the section and tells the
        // table so; with two rows left, only the row is reported.
        auto& rows = sections[static_cast<std::size_t>(p.section)];
        rows.erase(rows.begin() + p.row);
        if (rows.empty()) {
            sections.erase(sections.begin() + p.section);
            t.deleteSections({p.section}, TableViewRowAnimation::Automatic);
        } else {
            t.deleteRowsAtIndexPaths({p}, TableViewRowAnimation::Automatic);
        }
    }
    std::vector<std::string> sectionIndexTitlesForTableView(TableView&) override { return index; }
};

class TableViewTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
        page = make<ViewController>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        rows = std::make_shared<TableViewRows>();
    }

    // The table is left in the page after a test is done with it, so tests that make several
    // remove each one themselves. Otherwise the earlier tables would stay on the screen beneath
    // the next.
    std::shared_ptr<TableView> table(TableViewStyle style, Rect frame = {0, 0, 375, 200}) {
        auto made = std::make_shared<TableView>(frame, style);
        made->setDataSource(rows);
        made->setDelegate(rows);
        page->view()->addSubview(made);
        return made;
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<ViewController> page;
    std::shared_ptr<TableViewRows> rows;
    Driver driver;
};

// Texts count from 0, so the number in a text is also the row's index.
std::vector<std::string> numbered(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back("行 " + std::to_string(i));
    return out;
}

TEST_F(TableViewTest, RowsComeFromTheDataSourceAndOnlyRowsInSightGetCells) {
    rows->sections = {numbered(10)};
    auto list = table(TableViewStyle::Plain);
    // Lays the table out; visible rows and their cells are checked only after this.
    loop().runUntilIdle();
    EXPECT_EQ(list->numberOfRowsInSection(0), 10);
    // Ten rows at the default height of 44 make 440, and row 3 starts at 3 x 44 = 132.
    EXPECT_EQ(list->contentSize(), Size(375, 440));
    EXPECT_EQ(list->rectForRowAtIndexPath({0, 3}), Rect(0, 132, 375, 44));
    EXPECT_EQ(list->indexPathsForVisibleRows().size(), 5u);  // 0 … 4 meet the 200 points
    EXPECT_EQ(list->cellForRowAtIndexPath({0, 2})->textLabel()->text(), "行 2");
    // Row 6 starts at 264, below the 200 points in sight, so it has no cell to return.
    EXPECT_EQ(list->cellForRowAtIndexPath({0, 6}), nullptr);

    // Scrolling hands the cells that left back out for the rows that came.
    list->scrollToRowAtIndexPath({0, 9}, TableViewScrollPosition::Bottom, false);
    // Row 9 ends at 440, so aligning it with the bottom gives 440 - 200 = 240. Rows 5 to 9 are
    // then in sight, again five, which is why no sixth cell has to be made.
    EXPECT_EQ(list->contentOffset(), Point(0, 240));
    EXPECT_EQ(rows->cellsMade, 5);
    EXPECT_EQ(list->cellForRowAtIndexPath({0, 9})->textLabel()->text(), "行 9");
    EXPECT_EQ(list->visibleCells().size(), 5u);
    // The point is in content coordinates, not measured from the visible top: 300 / 44 falls in
    // row 6 whatever the offset.
    EXPECT_EQ(list->indexPathForRowAtPoint({10, 300}), (IndexPath{0, 6}));
}

// Counts the times its tree is about to join or leave a window.
class WindowMoves : public View {
  public:
    int moves = 0;
    void willMoveToWindow(Window*) override { ++moves; }
};

TEST_F(TableViewTest, AReloadKeepsTheCellsTheSourceTakesBackAndTakesOutTheRest) {
    rows->sections = {numbered(10)};
    auto list = table(TableViewStyle::Plain);
    loop().runUntilIdle();
    std::vector<std::shared_ptr<WindowMoves>> marks;
    for (const auto& cell : list->visibleCells()) {
        marks.push_back(std::make_shared<WindowMoves>());
        cell->contentView()->addSubview(marks.back());
        // Joining the cell's tree has already been counted, so the count starts over to show only
        // what the reload does.
        marks.back()->moves = 0;
    }
    ASSERT_EQ(marks.size(), 5u);

    // Three rows replace ten, so of the five cells in sight three can be taken back and two have
    // to go.
    rows->sections = {numbered(3)};
    list->reloadData();
    int stayed = 0;
    for (const auto& mark : marks) {
        // A cell taken back never left the window; one not taken back left it, and the table.
        EXPECT_EQ(mark->moves, mark->window() ? 0 : 1);
        stayed += mark->window() ? 1 : 0;
    }
    EXPECT_EQ(stayed, 3);
    std::vector<std::string> held;
    // Looks through the subviews rather than the visible cells, so a surplus cell that was merely
    // hidden would be found here.
    for (const auto& sub : list->subviews()) {
        if (auto cell = std::dynamic_pointer_cast<TableViewCell>(sub))
            held.push_back(cell->textLabel()->text());
    }
    EXPECT_EQ(held, (std::vector<std::string>{"行 0", "行 1", "行 2"}));
}

TEST_F(TableViewTest, HeightsComeFromTheDelegateOrTheTable) {
    rows->sections = {numbered(2), numbered(1)};
    struct Case {
        const char* name;
        TableViewStyle style;
        std::optional<double> header;
        std::optional<std::string> title;
        double expected;
    };
    // In a plain table an answer of 0 wins over the title's 22. In a grouped one 0 means the
    // default of 18, so a delegate that wants practically no header must answer a small positive
    // number such as 0.01.
    const Case cases[] = {
        {"plain, nothing", TableViewStyle::Plain, std::nullopt, std::nullopt, 0},
        {"plain with a title", TableViewStyle::Plain, std::nullopt, "A", 22},
        {"plain, asked 0", TableViewStyle::Plain, 0.0, "A", 0},
        {"grouped default", TableViewStyle::Grouped, std::nullopt, std::nullopt, 18},
        {"grouped 0 is the default", TableViewStyle::Grouped, 0.0, std::nullopt, 18},
        {"grouped smallest positive", TableViewStyle::Grouped, 0.01, std::nullopt, 0.01},
        {"grouped 40", TableViewStyle::Grouped, 40.0, std::nullopt, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rows->headerHeight = c.header;
        rows->title = c.title;
        auto list = table(c.style);
        list->reloadData();
        // The second section is measured, so the header checked is not the one at the very top of
        // the table.
        EXPECT_EQ(list->rectForHeaderInSection(1).height(), c.expected);
        // Takes this case's table away before the next one is added to the same page.
        list->removeFromSuperview();
    }
    rows->rowHeight = 60;
    rows->headerHeight = std::nullopt;
    auto list = table(TableViewStyle::Plain);
    list->reloadData();
    // The title is empty again after the last case, so a plain table has no headers here, and two
    // rows of 60 put section 1 at 120.
    EXPECT_EQ(list->rectForRowAtIndexPath({1, 0}), Rect(0, 120, 375, 60));
    // One reload asks for each height once, from top to bottom, with a section's footer asked for
    // before the next header.
    EXPECT_EQ(list->heightsAsked(),
              (std::vector<std::string>{"header 0", "row 0-0", "row 0-1", "footer 0", "header 1",
                                        "row 1-0", "footer 1"}));
}

TEST_F(TableViewTest, ATappedRowIsSelectedAndTheDelegateTold) {
    rows->sections = {{"按姓名", "按班级", "按地区", "按单位", "按职务"}};
    rows->checked = IndexPath{0, 0};
    // Exactly five rows high, so all of them are on the screen and the driver can tap any without
    // scrolling.
    auto list = table(TableViewStyle::Plain, {0, 64, 375, 5 * 44});
    loop().runUntilIdle();
    EXPECT_EQ(driver.screen(), "\"按姓名\"\n✓\n\"按班级\"\n\"按地区\"\n\"按单位\"\n\"按职务\"\n");
    ASSERT_TRUE(driver.tap("按地区"));
    EXPECT_EQ(rows->events, std::vector<std::string>{"select 0-2"});
    EXPECT_EQ(list->indexPathForSelectedRow(), (IndexPath{0, 2}));
    EXPECT_TRUE(list->cellForRowAtIndexPath({0, 2})->isSelected());

    // The mark moves on a reload of the two rows; only they are asked again.
    const int asked = rows->cellsAsked;
    rows->checked = IndexPath{0, 2};
    list->reloadRowsAtIndexPaths({{0, 0}, {0, 2}}, TableViewRowAnimation::None);
    EXPECT_EQ(rows->cellsAsked - asked, 2);
    EXPECT_NE(driver.screen().find("\"按地区\"\n✓\n"), std::string::npos);

    ASSERT_TRUE(driver.tap("按单位"));
    // The row that loses the selection is reported before the one that gains it.
    EXPECT_EQ(rows->events, (std::vector<std::string>{"select 0-2", "deselect 0-2", "select 0-3"}));
    list->deselectRowAtIndexPath({0, 3}, true);
    EXPECT_EQ(list->indexPathForSelectedRow(), std::nullopt);
    list->setAllowsSelection(false);
    // With selection off the driver reports that the tap did nothing, instead of tapping without
    // effect.
    EXPECT_FALSE(driver.tap("按职务"));

    // Goes from five rows to one, so the reload has to clear four cells and their text off the
    // screen.
    rows->sections = {{"只剩一行"}};
    list->reloadData();
    EXPECT_EQ(list->visibleCells().size(), 1u);
    EXPECT_EQ(driver.screen(), "\"只剩一行\"\n");
}

TEST_F(TableViewTest, RegisteredIdentifiersAlwaysGiveACell) {
    class Custom : public TableViewCell {
      public:
        using TableViewCell::TableViewCell;
        int reused = 0;
        void prepareForReuse() override { ++reused; }
    };
    auto list = table(TableViewStyle::Plain);
    list->registerClass<Custom>("Custom");
    // The reuse pool is still empty, so this cell is newly made from the registered class and
    // carries the identifier it was registered under.
    auto first = list->dequeueReusableCellWithIdentifier("Custom", {0, 0});
    ASSERT_TRUE(std::dynamic_pointer_cast<Custom>(first));
    EXPECT_EQ(first->reuseIdentifier(), "Custom");
    // Without a registration the answer is null, which is what tells the data source above to make
    // the cell itself.
    EXPECT_EQ(list->dequeueReusableCellWithIdentifier("unknown"), nullptr);
}

TEST_F(TableViewTest, ASwipedRowIsDeletedThroughItsButtonAndSelectionFollowsTheRows) {
    struct Case {
        const char* name;
        std::optional<std::string> title;
        const char* shown;
    };
    const Case cases[] = {{"the platform's title", std::nullopt, "删除"},
                          {"the listener's title", "移除", "移除"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rows->sections = {{"我的私信"}, {"订阅 A", "订阅 B", "订阅 C"}};
        // Only the second section can be edited, so the swipe on row 0-0 fails and the one on 1-0
        // brings up the button.
        rows->editableSection = 1;
        rows->deleteTitle = c.title;
        rows->events.clear();
        auto list = table(TableViewStyle::Plain, {0, 0, 375, 400});
        loop().runUntilIdle();
        // Selecting from code tells the delegate nothing: the only event expected further down is
        // the commit.
        list->selectRowAtIndexPath({1, 2}, false, TableViewScrollPosition::None);

        EXPECT_FALSE(driver.swipeRow(list, {0, 0}));
        ASSERT_TRUE(driver.swipeRow(list, {1, 0}));
        // The screen text lists the button just before the text of its row, so this also shows
        // that it belongs to the right one.
        EXPECT_NE(driver.screen().find("[" + std::string(c.shown) + "]\n\"订阅 A\""),
                  std::string::npos);
        ASSERT_TRUE(driver.tap(c.shown));
        EXPECT_EQ(rows->events, std::vector<std::string>{"commit 1-0"});
        EXPECT_EQ(list->numberOfRowsInSection(1), 2);
        // The selection stays with its row: 1-2 becomes 1-1 when the row above it is deleted.
        EXPECT_EQ(list->indexPathForSelectedRow(), (IndexPath{1, 1}));
        EXPECT_EQ(driver.screen().find("[" + std::string(c.shown) + "]"), std::string::npos);
        list->removeFromSuperview();
    }

    // A tap elsewhere only hides the button; the last row of a section takes its section along.
    rows->events.clear();
    // Continues with what the last case left in the model: one row in section 0, and B and C in
    // section 1.
    auto list = table(TableViewStyle::Plain, {0, 0, 375, 400});
    loop().runUntilIdle();
    ASSERT_TRUE(driver.swipeRow(list, {1, 0}));
    ASSERT_TRUE(driver.tap("我的私信"));
    EXPECT_EQ(list->swipedRow(), std::nullopt);
    // The tap landed on a row that can be selected, yet no select event follows, since the tap was
    // used up by hiding the button.
    EXPECT_TRUE(rows->events.empty());
    ASSERT_TRUE(driver.swipeToDelete("订阅 B"));
    // C is the last row of its section, so this commit goes through deleteSections and leaves one
    // section. B before it took the path that deletes a single row.
    ASSERT_TRUE(driver.swipeToDelete("订阅 C"));
    EXPECT_EQ(list->numberOfSections(), 1);
    EXPECT_EQ(driver.screen(), "\"我的私信\"\n");
    EXPECT_TRUE(Application::sharedApplication().warnings().empty());
}

// Sources whose counts contradict their table: fatal in the checked build, as on the platform;
// elsewhere warned of, the table showing what the source now says.
TEST_F(TableViewTest, ASourceThatDisagreesWithItsTableStopsTheCheckedBuildOrIsWarnedOf) {
    struct Case {
        const char* name;
        // Brings the table and its source out of step. It is called only where the outcome is
        // being caught, since it may end the process.
        std::function<void(TableView&)> disagree;
        const char* message;
        long rowsAfter;
    };
    const Case cases[] = {
        {"a delete that removes no row",
         [](TableView& list) {
             // The source still has three rows, while the table was told that one of them went.
             list.deleteRowsAtIndexPaths({{0, 1}}, TableViewRowAnimation::Fade);
         },
         "do not explain", 3},
        {"rows dropped without a reload, then scrolled to",
         [this](TableView& list) {
             // The table still counts three rows. At offset 40 the 60 visible points reach 100, so
             // row 2, which starts at 88, comes into sight for the first time and is one the
             // source has lost.
             rows->sections = {numbered(1)};
             list.setContentOffset({0, 40});
         },
         "no longer has", 3},
        {"a mode with no sections, then scrolled",
         [this](TableView& list) {
             // Here the section is gone as well, so the table has to notice before it asks for a
             // row in a section that does not exist.
             rows->sections.clear();
             list.setContentOffset({0, 40});
         },
         "no longer has", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rows->sections = {numbered(3)};
        // Only 60 points high, so rows 0 and 1 have cells after the layout and row 2 is first
        // needed when a case scrolls.
        auto list = table(TableViewStyle::Plain, {0, 0, 375, 60});
        loop().runUntilIdle();
        if (tableDisagreementIsFatal()) {
            ::testing::FLAGS_gtest_death_test_style = "threadsafe";
            // The statement runs in a child process that is expected to die with the message, so
            // the list and the rows in this process stay as they were.
            EXPECT_DEATH(c.disagree(*list), c.message);
        } else {
            // Warnings add up from case to case, so the check is for exactly one more than before
            // and looks only at the newest.
            const auto warned = Application::sharedApplication().warnings().size();
            c.disagree(*list);
            EXPECT_EQ(list->numberOfRowsInSection(0), c.rowsAfter);
            EXPECT_EQ(Application::sharedApplication().warnings().size(), warned + 1);
            EXPECT_NE(Application::sharedApplication().warnings().back().find(c.message),
                      std::string::npos);
        }
        list->removeFromSuperview();
    }
}

TEST_F(TableViewTest, AnUpdateBlockChecksItsCountAtItsEnd) {
    rows->sections = {numbered(3)};
    auto list = table(TableViewStyle::Plain);
    loop().runUntilIdle();
    // The model changes before the block opens, so for a while the source says four and the table
    // three. That is allowed until endUpdates, where the old count plus the insert must equal the
    // new one: 3 + 1 = 4.
    rows->sections[0].push_back("行 3");
    list->beginUpdates();
    list->insertRowsAtIndexPaths({{0, 3}}, TableViewRowAnimation::Fade);
    // The insert is only noted inside the block; the table's own count moves when the block ends.
    EXPECT_EQ(list->numberOfRowsInSection(0), 3);
    list->endUpdates();
    EXPECT_EQ(list->numberOfRowsInSection(0), 4);
    EXPECT_TRUE(Application::sharedApplication().warnings().empty());
}

TEST_F(TableViewTest, RowsAreSelectedByTheirTextOrPathEvenOutOfSight) {
    rows->sections = {numbered(20)};
    rows->title = "全部";
    auto list = table(TableViewStyle::Plain, {0, 64, 375, 200});
    loop().runUntilIdle();
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the screen begins with the header followed by the first row.
    EXPECT_EQ(driver.screen().rfind("\"全部\"\n\"行 0\"\n", 0), 0u);
    // Row 15 lies far below the 200 visible points. The driver brings it into sight before
    // selecting it, which the screen check afterwards confirms.
    ASSERT_TRUE(driver.selectRow("行 15"));
    EXPECT_EQ(rows->events.back(), "select 0-15");
    EXPECT_NE(driver.screen().find("\"行 15\""), std::string::npos);
    ASSERT_TRUE(driver.selectRow(list, {0, 1}));
    EXPECT_EQ(rows->events.back(), "select 0-1");
    // Twenty rows end at index 19. A path past the end and a text that no row has are both turned
    // down.
    EXPECT_FALSE(driver.selectRow(list, {0, 20}));
    EXPECT_FALSE(driver.selectRow("行 99"));

    // The section index scrolls to a section's header.
    rows->sections = {numbered(5), numbered(5), numbered(5)};
    rows->index = {"A", "B", "C"};
    list->reloadData();
    ASSERT_TRUE(list->touchSectionIndexByUser(1));
    // A plain header with a title is 22 high, so section 1 starts at 22 + 5 x 44 = 242. The three
    // sections are 726 high in all, which leaves enough content below for that header to reach the
    // top.
    EXPECT_EQ(list->contentOffset().y, list->rectForHeaderInSection(1).minY());
    // Three index titles allow 0 to 2.
    EXPECT_FALSE(list->touchSectionIndexByUser(3));
}

TEST_F(TableViewTest, SelfSizingRowsTakeTheHeightTheirCellsConstraintsAsk) {
    class Note : public TableViewCell {
      public:
        std::shared_ptr<Label> body = std::make_shared<Label>();
        Note(TableViewCellStyle style, const std::string& id) : TableViewCell(style, id) {
            // Zero lifts the limit on lines, so the label can grow with its text and push the
            // row's height up.
            body->setNumberOfLines(0);
            contentView()->addSubview(body);
            // Top and bottom are both tied to the content view, which is what lets the constraints
            // fix a height: the label's own plus 10 above and 12 below. With either of them gone
            // the row could not be derived from the text.
            body->mas_makeConstraints([&](ConstraintMaker& make) {
                make.top().equalTo(contentView()).offset(10);
                make.left().right().equalTo(contentView()).insets({0, 15, 0, 15});
                make.bottom().equalTo(contentView()).offset(-12);
            });
        }
    };
    class Notes : public TableViewRows {
      public:
        std::shared_ptr<TableViewCell> tableView_cellForRowAtIndexPath(TableView& t,
                                                                       IndexPath p) override {
            auto cell =
                std::static_pointer_cast<Note>(t.dequeueReusableCellWithIdentifier("note", p));
            cell->body->setText(sections[0][static_cast<std::size_t>(p.row)]);
            return cell;
        }
    };
    auto notes = std::make_shared<Notes>();
    // The second text is two words of 60 letters, each too wide for the 345 points between the
    // side insets, so the label needs more than two lines.
    notes->sections = {{"短", std::string(60, 'x') + " " + std::string(60, 'y')}};
    auto list = std::make_shared<TableView>(Rect(0, 0, 375, 600));
    list->registerClass<Note>("note");
    list->setRowHeight(TableView::kAutomaticDimension);
    // Far from the height of a single line, so a row that kept its estimate would fail the upper
    // bound below.
    list->setEstimatedRowHeight(200);
    // Only the data source is set, so no delegate answers for row heights and the automatic
    // dimension stays in force.
    list->setDataSource(notes);
    page->view()->addSubview(list);
    loop().runUntilIdle();
    const double oneLine = Font::systemFontOfSize(17).lineHeight();
    const double shortRow = list->rectForRowAtIndexPath({0, 0}).height();
    // The 22 is the 10 and 12 of the constraints. The bounds leave room for rounding but not for a
    // second line.
    EXPECT_GE(shortRow, oneLine + 22);
    EXPECT_LT(shortRow, 2 * oneLine + 22);
    EXPECT_GT(list->rectForRowAtIndexPath({0, 1}).height(), 2 * oneLine + 22);
    for (long r : {0L, 1L}) {
        auto shown = std::static_pointer_cast<Note>(list->cellForRowAtIndexPath({0, r}));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->body->frame().minY(), 10);
        // Label bottom plus 12 equals the row's height, so the cell was laid out at the same
        // height the table reserved for it, in the short row as well as in the long one.
        EXPECT_EQ(shown->body->frame().maxY() + 12, list->rectForRowAtIndexPath({0, r}).height());
    }
}

}  // namespace
}  // namespace platform
