/*
 * Runs the select and scroll commands against real table views in a window. A test types a command
 * into a session and then checks its message, the selections the list's delegate wrote down, the
 * list's content offset, or the session's text of the screen. The sizes matter: they decide which
 * rows are in sight and how far one scroll goes.
 */
#include "host/HostListCommands.h"

#include <gtest/gtest.h>

#include "host/HostSession.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace host {
namespace {

// Two sections of numbered rows, 44 pt each, in a 200 pt list; selections are written down.
class Rows : public platform::TableViewDataSource, public platform::TableViewDelegate {
  public:
    std::vector<std::string> selected;
    long numberOfSectionsInTableView(platform::TableView&) override { return 2; }
    long tableView_numberOfRowsInSection(platform::TableView&, long section) override {
        return section == 0 ? 30 : 2;
    }
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell)
            cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                             "row");
        // A reused cell still shows its former row, so the text is set every time. Section 0 reads
        // "行 N" and section 1 "设置 N".
        cell->textLabel()->setText((path.section ? "设置 " : "行 ") + std::to_string(path.row));
        return cell;
    }
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath p) override {
        // The path is written as section-row, so row 2 of the first section is "0-2".
        selected.push_back(p.description());
    }
};

class HostListCommandsTest : public platform::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        page = platform::make<platform::ViewController>();
        window = std::make_shared<platform::Window>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        table = std::make_shared<platform::TableView>(platform::Rect(0, 100, 375, 200));
        table->setDataSource(rows);
        table->setDelegate(rows);
        page->view()->addSubview(table);
        session = std::make_unique<HostSession>();
        session->settle();
    }
    HostCommandResult run(const char* line) { return session->execute(line); }

    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<platform::ViewController> page;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::TableView> table;
    std::unique_ptr<HostSession> session;
};

TEST_F(HostListCommandsTest, SelectsARowByItsTextOrItsPlaceAsAFingerWould) {
    // A 200 pt list of 44 pt rows shows rows 0 to 4 at first, so the text "行 2" is found and "行
    // 20" is not.
    EXPECT_TRUE(run("select 行 2").ok);
    EXPECT_FALSE(run("select 行 20").ok);  // not in sight
    // A plain number is a row's place in section 0, and "1:1" names section and row. Unlike a
    // text, a place can be reached outside the visible part.
    EXPECT_TRUE(run("select 20").ok);      // brought into sight first
    EXPECT_TRUE(run("select 1:1").ok);
    EXPECT_EQ(rows->selected, (std::vector<std::string>{"0-2", "0-20", "1-1"}));
    struct Refused {
        const char* line;
        const char* message;
    };
    // Section 0 ends at row 29 and the sections are 0 and 1, so 30 and 2:0 are the first places
    // beyond. "-1" is not read as a place but looked for as text.
    const Refused refused[] = {
        {"select 30", "the list has no row 30"},
        {"select 2:0", "the list has no row 2:0"},
        {"select -1", "no row in sight shows \"-1\""},
        {"select", "missing ROW"},
    };
    for (const auto& r : refused) {
        const auto result = run(r.line);
        EXPECT_FALSE(result.ok) << r.line;
        EXPECT_EQ(result.message, r.message) << r.line;
    }
    // The refused lines added nothing to the three selections made before.
    EXPECT_EQ(rows->selected.size(), 3u);
}

TEST_F(HostListCommandsTest, ScrollsAScreenfulAtATimeUpToTheEdges) {
    EXPECT_EQ(run("scroll up").message, "the list cannot scroll up any further");
    const auto down = run("scroll");
    EXPECT_TRUE(down.ok) << down.message;
    // One screenful is the list's own height. The view now starts at 200: row 0 ended at 44 and is
    // gone, while row 5 starts at 220 and shows.
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 200);
    EXPECT_NE(session->screen().find("\"行 5\""), std::string::npos) << session->screen();
    EXPECT_EQ(session->screen().find("\"行 0\""), std::string::npos) << session->screen();
    // Ends because a scroll at the edge is refused. The 32 rows are 1408 pt high, so with 200 in
    // view the furthest offset is 1208, and the last step is shorter than a screenful.
    while (run("scroll down").ok) {
    }
    EXPECT_DOUBLE_EQ(table->contentOffset().y, table->maximumContentOffset().y);
    EXPECT_NE(session->screen().find("\"设置 1\""), std::string::npos) << session->screen();
    EXPECT_TRUE(run("scroll up").ok);
    EXPECT_EQ(run("scroll left").message, "the list cannot scroll left any further");
    EXPECT_EQ(run("scroll sideways").message,
              "scroll takes down, up, left, right, page N, refresh or end");
    EXPECT_EQ(run("scroll page x").message, "scroll page takes a page number from 0");
}

TEST_F(HostListCommandsTest, ListsAreNumberedWhenTwoShowAndRowsReadWithTheirPlaces) {
    // A small list above the big one, and a banner (a plain scroll view) in between.
    auto banner = std::make_shared<platform::ScrollView>(platform::Rect(0, 60, 375, 30));
    // Twice as wide as its frame, so the banner really can scroll and is a true rival for a bare
    // "scroll".
    banner->setContentSize({750, 30});
    page->view()->addSubview(banner);
    auto small = std::make_shared<Rows>();
    auto top = std::make_shared<platform::TableView>(platform::Rect(0, 0, 375, 44));
    top->setDataSource(small);
    top->setDelegate(small);
    page->view()->addSubview(top);
    session->settle();
    const std::string screen = session->screen();
    // Lists are numbered by their place on screen, not by when they were added: the small one was
    // added last but comes first. The banner gets no number.
    EXPECT_NE(
        screen.find("[list 1]\nrow 0:0\n  \"行 0\"\n[list 2]\nrow 0:0\n  \"行 0\"\nrow 0:1\n"),
        std::string::npos)
        << screen;

    // "list N" picks the list before the row is looked up, which matters because both hold the
    // same texts. The second line names the row just as the screen prints it.
    EXPECT_TRUE(run("select list 2 行 3").ok);
    EXPECT_TRUE(run("select list 1 row 0:0").ok);
    EXPECT_EQ(rows->selected, (std::vector<std::string>{"0-3"}));
    EXPECT_EQ(small->selected, (std::vector<std::string>{"0-0"}));
    EXPECT_EQ(run("select list 3 行 1").message, "no list 3 on screen (2 shown)");
    // Without a name the largest list scrolls, not the banner nor the small list.
    EXPECT_TRUE(run("scroll").ok);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 200);
    EXPECT_DOUBLE_EQ(top->contentOffset().y, 0);
    EXPECT_TRUE(run("scroll list 1 down").ok);
    // The small list is 44 pt high, so its screenful is a single row.
    EXPECT_DOUBLE_EQ(top->contentOffset().y, 44);
    EXPECT_DOUBLE_EQ(banner->contentOffset().x, 0);
}

// No window is set up here, so both commands must answer with a message of their own when they
// find no list.
TEST(HostListCommandsWithoutAList, SayThereIsNothingToScrollOrSelect) {
    HostSession session;
    EXPECT_EQ(session.commands().run(session, "scroll").message, "nothing on screen scrolls");
    EXPECT_EQ(session.commands().run(session, "select 1").message, "no list on screen");
}

}  // namespace
}  // namespace host
