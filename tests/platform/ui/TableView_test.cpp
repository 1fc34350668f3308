#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/ui/Driver.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// A list page's table roles: rows from a vector per section, cells with one reuse id.
class Rows : public TableViewDataSource, public TableViewDelegate {
  public:
    std::vector<std::vector<std::string>> sections;
    std::optional<double> rowHeight;
    std::optional<double> headerHeight;
    std::optional<std::string> title;
    std::optional<IndexPath> checked;
    std::vector<std::string> events;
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
        cell->textLabel()->setText(
            sections[static_cast<std::size_t>(p.section)][static_cast<std::size_t>(p.row)]);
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
};

class TableViewTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
        page = make<ViewController>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        rows = std::make_shared<Rows>();
    }

    std::shared_ptr<TableView> table(TableViewStyle style, Rect frame = {0, 0, 375, 200}) {
        auto made = std::make_shared<TableView>(frame, style);
        made->setDataSource(rows);
        made->setDelegate(rows);
        page->view()->addSubview(made);
        return made;
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<ViewController> page;
    std::shared_ptr<Rows> rows;
    Driver driver;
};

std::vector<std::string> numbered(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back("行 " + std::to_string(i));
    return out;
}

TEST_F(TableViewTest, RowsComeFromTheDataSourceAndOnlyRowsInSightGetCells) {
    rows->sections = {numbered(10)};
    auto list = table(TableViewStyle::Plain);
    loop().runUntilIdle();
    EXPECT_EQ(list->numberOfRowsInSection(0), 10);
    EXPECT_EQ(list->contentSize(), Size(375, 440));
    EXPECT_EQ(list->rectForRowAtIndexPath({0, 3}), Rect(0, 132, 375, 44));
    EXPECT_EQ(list->indexPathsForVisibleRows().size(), 5u);  // 0 … 4 meet the 200 points
    EXPECT_EQ(list->cellForRowAtIndexPath({0, 2})->textLabel()->text(), "行 2");
    EXPECT_EQ(list->cellForRowAtIndexPath({0, 6}), nullptr);

    // Scrolling hands the cells that left back out for the rows that came.
    list->scrollToRowAtIndexPath({0, 9}, TableViewScrollPosition::Bottom, false);
    EXPECT_EQ(list->contentOffset(), Point(0, 240));
    EXPECT_EQ(rows->cellsMade, 5);
    EXPECT_EQ(list->cellForRowAtIndexPath({0, 9})->textLabel()->text(), "行 9");
    EXPECT_EQ(list->visibleCells().size(), 5u);
    EXPECT_EQ(list->indexPathForRowAtPoint({10, 300}), (IndexPath{0, 6}));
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
        EXPECT_EQ(list->rectForHeaderInSection(1).height(), c.expected);
        list->removeFromSuperview();
    }
    rows->rowHeight = 60;
    rows->headerHeight = std::nullopt;
    auto list = table(TableViewStyle::Plain);
    list->reloadData();
    EXPECT_EQ(list->rectForRowAtIndexPath({1, 0}), Rect(0, 120, 375, 60));
    EXPECT_EQ(list->heightsAsked(),
              (std::vector<std::string>{"header 0", "row 0-0", "row 0-1", "footer 0", "header 1",
                                        "row 1-0", "footer 1"}));
}

TEST_F(TableViewTest, ATappedRowIsSelectedAndTheDelegateTold) {
    rows->sections = {{"按姓名", "按班级", "按地区", "按单位", "按职务"}};
    rows->checked = IndexPath{0, 0};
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
    EXPECT_EQ(rows->events, (std::vector<std::string>{"select 0-2", "deselect 0-2", "select 0-3"}));
    list->deselectRowAtIndexPath({0, 3}, true);
    EXPECT_EQ(list->indexPathForSelectedRow(), std::nullopt);
    list->setAllowsSelection(false);
    EXPECT_FALSE(driver.tap("按职务"));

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
    auto first = list->dequeueReusableCellWithIdentifier("Custom", {0, 0});
    ASSERT_TRUE(std::dynamic_pointer_cast<Custom>(first));
    EXPECT_EQ(first->reuseIdentifier(), "Custom");
    EXPECT_EQ(list->dequeueReusableCellWithIdentifier("unknown"), nullptr);
}

}  // namespace
}  // namespace platform
