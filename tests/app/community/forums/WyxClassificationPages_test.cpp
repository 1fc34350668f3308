// The circle's forums in two panes: the tree's preparation and positions, the home page that
// opens a forum as a circle screen, and the choice of a forum before a new topic.
#include <gtest/gtest.h>

#include "../pages/CommunityPageFixture.h"
#include "app/community/forums/WyxClassificationHomeController.h"
#include "app/community/forums/WyxClassificationLeftView.h"
#include "app/community/forums/WyxClassificationRightSectionView.h"
#include "app/community/forums/WyxClassificationRightView.h"
#include "app/community/forums/WyxClassificationSelectController.h"
#include "app/community/model/WyxClassification.h"
#include "app/community/model/WyxClassifications.h"
#include "demo/gateway/CallGate.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace community::test {
namespace {

using Home = WyxClassificationHomeController;

// The children are taken as plain JSON, not as a list, so a test can also pass a value of the
// wrong type such as the string "no list".
json forum(const std::string& id, json children = json::array()) {
    return {{"trainId", "c1001"},
            {"forumId", id},
            {"title", "论坛" + id},
            {"childForum", std::move(children)}};
}

// A missing node reads "none" and a node without a title reads "", so a failed lookup cannot be
// mistaken for an untitled forum.
std::string titleOf(const std::shared_ptr<WyxClassification>& node) {
    return node ? platform::Json::text(node->title()).value_or("") : "none";
}

// Lists the direct children, with a star after those flagged as the entry to their forum. The
// outer value and the list inside it are both checked before the double dereference, so a node
// without children gives an empty result.
std::vector<std::string> childTitles(const WyxClassification& node) {
    std::vector<std::string> titles;
    if (node.childForum() && *node.childForum())
        for (const auto& child : **node.childForum())
            titles.push_back(titleOf(child) + (child->isEnterClassification() ? "*" : ""));
    return titles;
}

// The four forums differ in their child list: filled, empty, absent, and of the wrong type. Each
// must end up with a list that starts with its entry, so later code can count on position 0.
TEST(WyxClassificationTreeTest, EachFirstLevelForumGetsItsOwnEntryFirst) {
    auto tree = makeModel<WyxClassifications>(
        json{{"forumList",
              json::array({forum("a", json::array({forum("a1")})), forum("b"),
                           json{{"forumId", "c"}, {"title", "论坛c"}}, forum("d", "no list")})}});
    // The tree is prepared in place, so the checks below read the same object.
    Home::cookData(*tree);
    const auto& forums = *tree->forumList();
    EXPECT_EQ(childTitles(*forums[0]), (std::vector<std::string>{"论坛a*", "论坛a1"}));
    EXPECT_EQ(childTitles(*forums[1]), std::vector<std::string>{"论坛b*"});
    EXPECT_EQ(childTitles(*forums[2]), std::vector<std::string>{"论坛c*"});
    EXPECT_EQ(childTitles(*forums[3]), std::vector<std::string>{"论坛d*"});
    // The entry stands for its forum and has no children of its own.
    auto entry = (**forums[0]->childForum())[0];
    // The entry repeats its parent's forum id, which is how opening it leads to the first-level
    // forum. The flag is set on the entry alone, not on the parent.
    EXPECT_EQ(platform::Json::text(entry->forumId()), "a");
    EXPECT_TRUE(childTitles(*entry).empty());
    EXPECT_FALSE(forums[0]->isEnterClassification());
    // A tree without a forum list stays as it is.
    auto bare = makeModel<WyxClassifications>(json::object());
    Home::cookData(*bare);
    EXPECT_FALSE(bare->forumList());
}

// The level decides which arguments count. Level 0 uses the index alone, level 1 looks among the
// children of root, and level 2 among the children of the second-level forum at second under root.
TEST(WyxClassificationTreeTest, PositionsByLevelFindTheirForumAndOthersNothing) {
    auto tree = makeModel<WyxClassifications>(json{
        {"forumList",
         json::array(
             {forum("a", json::array({forum("a1", json::array({forum("a11")}))})),
              forum("b", json::array({forum("b1"), forum("b2", json::array({forum("b21")}))}))})}});
    // Preparation comes first because it moves the real children down by one: under 论坛a, index 0
    // is the entry and 论坛a1 is index 1.
    Home::cookData(*tree);
    struct Row {
        unsigned long index, level, root, second;
        const char* title;
    };
    // Traced for {0, 2, 1, 2}: root 1 is 论坛b, its children are now the entry, b1 and b2, second 2
    // is b2, and index 0 there is 论坛b21. The 9s at level 0 show that unused arguments are ignored.
    // The "none" rows go past the end at some step or name a level the tree does not have.
    const Row rows[] = {{0, 0, 9, 9, "论坛a"},   {1, 0, 0, 0, "论坛b"},   {2, 0, 0, 0, "none"},
                        {0, 1, 1, 0, "论坛b"},   {2, 1, 1, 0, "论坛b2"},  {1, 1, 0, 0, "论坛a1"},
                        {0, 2, 1, 2, "论坛b21"}, {0, 2, 0, 1, "论坛a11"}, {1, 2, 0, 1, "none"},
                        {0, 2, 5, 0, "none"},    {0, 3, 0, 0, "none"}};
    for (const auto& row : rows)
        EXPECT_EQ(titleOf(Home::catchModelWithIndex(tree.get(), row.index, row.level, row.root,
                                                    row.second)),
                  row.title)
            << row.index << " " << row.level << " " << row.root << " " << row.second;
    // A page whose tree has not arrived has none to pass, so a null tree must give no forum rather
    // than fail.
    EXPECT_EQ(titleOf(Home::catchModelWithIndex(nullptr, 0, 0, 0, 0)), "none");
}

class WyxClassificationPageTest : public CommunityPageFixture {
  protected:
    std::shared_ptr<Home> home() {
        auto page = std::dynamic_pointer_cast<Home>(
            KibPageRegistry::shared().pageWithClassName(Home::kClassName));
        EXPECT_NE(page, nullptr);
        show(page);
        advance();
        return page;
    }
    // The header the table shows for the section.
    static std::shared_ptr<WyxClassificationRightSectionView> header(Home& page, long section) {
        auto table = page.rightView()->tableView();
        // Layout is forced first so that the headers match the table's present sections, for
        // example after a tap changed them.
        table->layoutIfNeeded();
        for (const auto& view : table->subviews()) {
            // The table's subviews are of several kinds, so the cast picks out the headers; hidden
            // ones are passed over because they are not on show.
            auto shown = std::dynamic_pointer_cast<WyxClassificationRightSectionView>(view);
            if (shown && shown->section() == section && !shown->isHidden()) return shown;
        }
        // The failure is recorded here, and the header is then asked of the right view directly,
        // so that callers, who dereference the result at once, still get one and the test can go
        // on to report more.
        ADD_FAILURE() << "no header shows for section " << section;
        return std::dynamic_pointer_cast<WyxClassificationRightSectionView>(
            page.rightView()->tableView_viewForHeaderInSection(*table, section));
    }
    // Flattens the right pane into text: a section's header title, then its rows indented by two
    // spaces. A collapsed section reports no rows and so adds just its title.
    static std::vector<std::string> rightRows(Home& page) {
        std::vector<std::string> rows;
        auto table = page.rightView()->tableView();
        for (long s = 0; s < table->numberOfSections(); ++s) {
            rows.push_back(header(page, s)->titleLabel()->text());
            // The row's forum is looked up as the page does it: level 2, the first-level forum
            // chosen on the left as root, and the section as the second-level position.
            for (long r = 0; r < table->numberOfRowsInSection(s); ++r)
                rows.push_back("  " +
                               titleOf(page.catchModelWithIndex(static_cast<unsigned long>(r), 2,
                                                                page.rightView()->parentIndex(),
                                                                static_cast<unsigned long>(s))));
        }
        return rows;
    }
    // Searches from the newest record back, so an earlier page of the same class does not hide the
    // latest. The pointer leads into the registry's own records, so ask again after more pages are
    // made.
    static const KibPageRegistry::Record* lastMade(const std::string& className) {
        const auto& made = KibPageRegistry::shared().madePages();
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (it->className == className) return &*it;
        return nullptr;
    }
};

TEST_F(WyxClassificationPageTest, TheTreeIsAskedOnceAndTheFirstForumShowsItsChildren) {
    auto page = home();
    const auto asked = sent("kib.v2.topic.train_forum_list");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], json({"c1001", "", "10001"}));
    // The first row is selected without a tap, which is also what fills the right pane at the
    // start.
    EXPECT_EQ(page->leftView()->tableView()->indexPathForSelectedRow(),
              platform::IndexPath::indexPathForRow(0, 0));
    // Section 0 is the entry, shown with "进入" before the forum's title. 理论课 does have a child, but
    // its section starts collapsed and the child is not listed.
    EXPECT_EQ(rightRows(*page), (std::vector<std::string>{"进入课程讨论", "理论课", "实践课"}));
    EXPECT_TRUE(header(*page, 0)->arrowBtn()->isHidden());
    EXPECT_EQ(header(*page, 1)->currentDir(), WyxClassificationRightSectionView::kCollapsed);
    // Leaving and coming back must reuse the tree already loaded, so the count of calls stays at
    // one.
    page->viewWillDisappear(false);
    page->viewWillAppear(false);
    advance();
    EXPECT_EQ(sent("kib.v2.topic.train_forum_list").size(), 1u);
}

// The right pane is refilled with another forum in between, so the expanded state cannot live in
// the header view alone; it has to survive with the data.
TEST_F(WyxClassificationPageTest, AnExpandedForumStaysExpandedAcrossFirstLevelChoices) {
    auto page = home();
    auto theory = header(*page, 1);
    ASSERT_TRUE(driver.tapView(theory->arrowBtn()));
    EXPECT_EQ(theory->currentDir(), WyxClassificationRightSectionView::kExpanded);
    EXPECT_EQ(rightRows(*page),
              (std::vector<std::string>{"进入课程讨论", "理论课", "  党史专题", "实践课"}));
    ASSERT_TRUE(driver.selectRow(page->leftView()->tableView(),
                                 platform::IndexPath::indexPathForRow(1, 0)));
    advance();
    // A forum without children fills the right pane only.
    EXPECT_EQ(rightRows(*page), std::vector<std::string>{"进入班级生活"});
    // A choice on the left fills the right pane even when the forum has no children; opening a
    // circle screen is left to the right pane.
    EXPECT_EQ(lastMade("WyxCircleHomeTabBarController"), nullptr);
    ASSERT_TRUE(driver.selectRow(page->leftView()->tableView(),
                                 platform::IndexPath::indexPathForRow(0, 0)));
    advance();
    EXPECT_EQ(rightRows(*page),
              (std::vector<std::string>{"进入课程讨论", "理论课", "  党史专题", "实践课"}));
    EXPECT_EQ(header(*page, 1)->currentDir(), WyxClassificationRightSectionView::kExpanded);
}

TEST_F(WyxClassificationPageTest, ARowHeaderOrChildlessArrowOpensItsForumAsACircleScreen) {
    auto page = home();
    // The section is expanded first because its row 0 does not exist while it is collapsed.
    ASSERT_TRUE(driver.tapView(header(*page, 1)->arrowBtn()));
    ASSERT_TRUE(driver.selectRow(page->rightView()->tableView(),
                                 platform::IndexPath::indexPathForRow(0, 1)));
    advance();
    auto* opened = lastMade("WyxCircleHomeTabBarController");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->arguments.at("circleId"), "c1001");
    EXPECT_EQ(opened->arguments.at("circleName"), "党史专题");
    EXPECT_EQ(opened->arguments.at("categoryId"), "f1111");
    // The circle screen was presented over the page and has to go before the next tap can reach
    // the right pane.
    page->dismissViewControllerAnimated(false, nullptr);
    advance();
    // The childless second-level forum's arrow opens it and stays as it is.
    auto practice = header(*page, 2);
    // The arrow has two meanings: with children it expands the section, without them it opens the
    // forum, and then the direction must not change.
    ASSERT_TRUE(driver.tapView(practice->arrowBtn()));
    advance();
    EXPECT_EQ(practice->currentDir(), WyxClassificationRightSectionView::kCollapsed);
    EXPECT_EQ(lastMade("WyxCircleHomeTabBarController")->arguments.at("categoryId"), "f112");
    page->dismissViewControllerAnimated(false, nullptr);
    advance();
    // The entry opens the first-level forum itself.
    header(*page, 0)->tapGesture();
    advance();
    // This is the id of the first-level forum itself, reached because the entry carries the same
    // id as its parent.
    EXPECT_EQ(lastMade("WyxCircleHomeTabBarController")->arguments.at("categoryId"), "f110");
}

TEST_F(WyxClassificationPageTest, ACircleWithoutForumsShowsTheEmptyText) {
    // The circle is switched before the page is made, so that the page's one request already asks
    // for the circle without forums.
    openCircle("c2001");
    auto page = home();
    ASSERT_NE(page->emptyView(), nullptr);
    EXPECT_FALSE(page->emptyView()->isHidden());
    EXPECT_EQ(page->emptyLabel()->text(), Home::kEmptyText);
}

// Adds the presenting side: root presents selectNav, whose first page is select. Whether root
// still presents something tells the tests if the whole flow has closed.
class WyxClassificationSelectTest : public WyxClassificationPageTest {
  protected:
    // Presented in its own navigation controller over a page, as the circle screen does.
    std::shared_ptr<WyxClassificationSelectController> present(bool settle = true) {
        root = show(platform::make<platform::ViewController>());
        select = std::dynamic_pointer_cast<WyxClassificationSelectController>(
            KibPageRegistry::shared().pageWithClassName(
                WyxClassificationSelectController::kClassName));
        EXPECT_NE(select, nullptr);
        selectNav = platform::make<JixNavigationController>(select);
        root->presentViewController(selectNav, false, nullptr);
        // With settle false the main loop runs just for a moment, enough to present the page while
        // a held answer is still outstanding.
        if (settle)
            advance();
        else
            platform::RunLoop::main().runFor(1);
        return select;
    }
    std::shared_ptr<platform::ViewController> root;
    std::shared_ptr<WyxClassificationSelectController> select;
    std::shared_ptr<JixNavigationController> selectNav;
};

TEST_F(WyxClassificationSelectTest, AChosenForumOpensTheCreationPageWithIt) {
    present();
    EXPECT_EQ(select->title(), "发布到");
    ASSERT_TRUE(driver.selectRow(select->leftView()->tableView(),
                                 platform::IndexPath::indexPathForRow(1, 0)));
    advance();
    // Choosing on the left only fills the right pane here too; the creation page follows from the
    // tap on the entry's header.
    EXPECT_EQ(lastMade("ZoneCommonCreateTopicViewController"), nullptr);
    header(*select, 0)->tapGesture();
    advance();
    auto* creation = lastMade("ZoneCommonCreateTopicViewController");
    ASSERT_NE(creation, nullptr);
    EXPECT_EQ(creation->arguments.at("classification")["forumId"], "f120");
    EXPECT_EQ(creation->arguments.at("circleId"), "c1001");
    // The select page listens to the creation page, so it is the one that decides what back and a
    // successful post do. The test calls those two methods directly.
    EXPECT_EQ(creation->links.listenerAs<ZoneCreateTopicViewControllerDelegate>(), select);
    EXPECT_EQ(selectNav->viewControllers().size(), 2u);
    // Its back returns to the choice; a post closes everything.
    select->zoneCreateTopicViewControllerBackBtnClicked();
    advance();
    EXPECT_EQ(selectNav->viewControllers().size(), 1u);
    // The creation page has already been popped here, and a success still has to dismiss the
    // navigation controller as a whole.
    select->zoneCreateTopicViewControllerCreateTopicSuccess();
    advance();
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(WyxClassificationSelectTest, WithoutForumsTheCreationPageOpensAtOnceAndItsBackClosesAll) {
    openCircle("c2001");
    present();
    // No row was tapped: the empty answer alone pushed the creation page, with a null
    // classification.
    auto* creation = lastMade("ZoneCommonCreateTopicViewController");
    ASSERT_NE(creation, nullptr);
    EXPECT_TRUE(creation->arguments.at("classification").is_null());
    EXPECT_EQ(selectNav->topViewController(), creation->page.lock().get());
    EXPECT_EQ(select->emptyLabel()->text(), "没有分类");
    // With no forum to go back to, returning to the select page would leave the user on an empty
    // choice, so back dismisses everything, unlike the case with forums.
    select->zoneCreateTopicViewControllerBackBtnClicked();
    advance();
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(WyxClassificationSelectTest, SkipBeforeTheAnswerOpensThePageWithoutAForumAndBackClosesAll) {
    // The hold keeps the forum answer outstanding, so skipping happens while the page does not yet
    // know whether the circle has forums.
    gateway().gate().hold("kib.v2.topic.train_forum_list", json::array());
    present(false);
    select->jumpBtnClicked();
    platform::RunLoop::main().runFor(1);
    auto* creation = lastMade("ZoneCommonCreateTopicViewController");
    ASSERT_NE(creation, nullptr);
    EXPECT_TRUE(creation->arguments.at("classification").is_null());
    select->zoneCreateTopicViewControllerBackBtnClicked();
    platform::RunLoop::main().runFor(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    // The answer is let through after the page was dismissed. The fixture still holds the select
    // page, so the late answer is worked off within this test rather than left waiting.
    gateway().gate().releaseAll();
    advance();
}

}  // namespace
}  // namespace community::test
