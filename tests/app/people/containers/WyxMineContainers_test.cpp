// The user's comments and collections on the demo: both lists made and asking at once, the
// two-button title following taps and swipes with its springing underline, the screen-edge
// back swipe winning over paging, and the second switch that no page makes.
#include <gtest/gtest.h>

#include <set>

#include "app/community/mine/MineTopicViewController.h"
#include "app/community/mine/WyxMineCommentsTopicController.h"
#include "app/message/pages/WyxMineArticleViewController.h"
#include "app/message/pages/WyxMineCommentsSubscribeController.h"
#include "app/people/containers/WyxCommentsTitleView.h"
#include "app/people/containers/WyxMineCollectOrReviewContainerController.h"
#include "app/people/containers/WyxMineCollectOrReviewContainerTopView.h"
#include "app/people/containers/WyxMineCommentsController.h"
#include "app/people/mine/MineTabFixture.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

namespace people::test {
namespace {

// Opens the two-list pages from the user's own page and checks that the title's buttons, the
// scroll view and the requests agree. A swipe selects the matching button and a tap on a button
// scrolls to its list, so tests start from either side and look at the other. Requests are counted
// by the call names here, and animations are read from the animator's records, which a test clears
// before the step it measures. The last test works on a switch view alone, made from its layout
// without a page.
constexpr const char* kCollectedTopics = "kib.v2.topic.mycollectlist_nocount";
constexpr const char* kCollectedArticles = "kib.v2.topic.mycollectlistbytype";
constexpr const char* kMyComments = "kib.v2.topic.myreplylistbytype";

class WyxMineContainersTest : public MineTabFixture {
  protected:
    template <class Page>
    Page* openRow(const std::string& title) {
        // The table may still be scrolled from an earlier row, so a long swipe brings it to its
        // end stop before the title is looked for.
        EXPECT_TRUE(driver.swipe(mine()->tableView(), {0, 1000}).ok);
        advance();
        EXPECT_TRUE(selectRow(title));
        // Gives null when the row opened a page of another type.
        return dynamic_cast<Page*>(top());
    }
    // Searches from the newest record back and passes over animations of other kinds. The pointer
    // leads into the animator's own list, so it must not be used after the records are cleared.
    static const platform::AnimationRecord* lastSpring() {
        const auto& records = app().animator().records();
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            if (it->kind == platform::AnimationRecord::Kind::Spring) return &*it;
        return nullptr;
    }
};

TEST_F(WyxMineContainersTest, CollectionsAskForBothListsAtOnceAndHandTheTypeToEach) {
    auto* page = openRow<WyxMineCollectOrReviewContainerController>("收藏");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->type(), 1u);
    EXPECT_EQ(page->leftVC()->mineTopicType(), MineTopicViewController::kCollected);
    EXPECT_EQ(page->rightVC()->type(), WyxMineArticleViewController::kCollected);
    // Both lists asked before the person switches.
    EXPECT_EQ(calls(kCollectedTopics), 1u);
    EXPECT_EQ(calls(kCollectedArticles), 1u);
    EXPECT_EQ(page->leftVC()->parentViewController(), page);
    EXPECT_EQ(page->navigationItem().titleView(), page->titleView());
    EXPECT_EQ(page->titleView()->titles(), (std::vector<std::string>{"话题", "消息"}));
    // The two lists side by side, left first.
    EXPECT_EQ(page->scrollView()->contentSize().width, 2 * page->scrollView()->bounds().width());
    // The right list starts one page width across, which is where paging to index 1 stops.
    EXPECT_EQ(page->rightVC()->view()->frame().minX(), page->scrollView()->bounds().width());
}

TEST_F(WyxMineContainersTest, CommentsMakeBothListsAsTheContainerIsMade) {
    // The container is never pushed, so the requests counted below come from making it.
    auto page = platform::make<WyxMineCommentsController>();
    ASSERT_TRUE(page->leftVC());
    ASSERT_TRUE(page->rightVC());
    advance();
    // The two requests leave at once and may reach the demo either way round.
    std::multiset<std::string> kinds;
    // The second argument names the kind of list. A multiset ignores the order but still counts,
    // so the same kind asked for twice would fail.
    for (const auto& call : gateway().recorder().callsOf(kMyComments))
        kinds.insert(call.bodyJson.at(1).get<std::string>());
    EXPECT_EQ(kinds, (std::multiset<std::string>{"article", "topic"}));
    EXPECT_EQ(page->titleView()->titles(), WyxCommentsTitleView::defaultTitles());
}

TEST_F(WyxMineContainersTest, ASwipeSelectsMessagesWithASpringAndATapGoesBackToTopics) {
    auto* page = openRow<WyxMineCollectOrReviewContainerController>("收藏");
    ASSERT_NE(page, nullptr);
    auto title = page->titleView();
    auto scroll = page->scrollView();
    const double width = scroll->bounds().width();
    // Springs from opening the page are dropped, so the one found below belongs to the swipe.
    app().animator().clearRecords();
    ASSERT_TRUE(driver.scrollToPage(scroll, 1).ok);
    advance();
    EXPECT_EQ(scroll->contentOffset().x, width);
    EXPECT_EQ(title->selectIndex(), 1u);
    EXPECT_TRUE(title->buttons()[1]->isSelected());
    EXPECT_FALSE(title->buttons()[0]->isSelected());
    const auto* spring = lastSpring();
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(spring->duration, 0.5);
    EXPECT_EQ(spring->damping, 0.6);
    EXPECT_EQ(spring->velocity, 0.6);
    // The underline is checked at its outer end on each side: the right end at 140 for messages,
    // the left end at 10 for topics.
    EXPECT_EQ(title->line()->frame().maxX(), 140);

    // The tap has to move the list as well as the selection, so the offset goes back to 0.
    ASSERT_TRUE(tap("话题"));
    advance();
    EXPECT_EQ(title->selectIndex(), 0u);
    EXPECT_EQ(scroll->contentOffset().x, 0);
    EXPECT_EQ(title->line()->frame().minX(), 10);
    // The chosen title again: chosen still, and its list stays.
    ASSERT_TRUE(tap("话题"));
    advance();
    EXPECT_EQ(title->selectIndex(), 0u);
    EXPECT_EQ(scroll->contentOffset().x, 0);
}

TEST_F(WyxMineContainersTest, TheScreenEdgeSwipeGoesBackRatherThanPaging) {
    for (const char* row : {"收藏", "评论"}) {
        // Both rows open pages that share this base, so one loop can check them.
        auto* page = openRow<WyxMineTwoListsController>(row);
        ASSERT_NE(page, nullptr) << row;
        // Paging waits until the back swipe has failed. Without this, a swipe that starts at the
        // edge could turn the page of the scroll view instead of going back.
        ASSERT_TRUE(page->scrollView()->panGestureRecognizer()->requiresFailureOf(
            *stack()->interactivePopGestureRecognizer()));
        ASSERT_TRUE(driver.swipeBack().ok) << row;
        advance();
        EXPECT_EQ(top(), mine()) << row;
    }
}

TEST_F(WyxMineContainersTest, TheSecondSwitchSpringsItsLineAndIgnoresTheChosenSide) {
    auto view = WyxMineCollectOrReviewContainerTopView::fromLayout();
    view->setButtonNames({"话题", "消息"});
    EXPECT_EQ(view->leftButton()->currentTitle(), "话题");
    EXPECT_EQ(view->rightButton()->currentTitle(), "消息");
    // One name is not enough for two buttons, so the list is ignored as a whole and the left title
    // stays.
    view->setButtonNames({"一"});
    EXPECT_EQ(view->leftButton()->currentTitle(), "话题");
    std::vector<unsigned long> clicked;
    view->setButtonClicked([&](unsigned long index) { clicked.push_back(index); });
    // The first selection is made only after this delay, so time has to pass before the left
    // button is selected.
    advance(WyxMineCollectOrReviewContainerTopView::kFirstUpdateDelay);
    EXPECT_TRUE(view->leftButton()->isSelected());
    // The left side is already chosen, so the click reports nothing.
    view->leftButtonClicked();
    EXPECT_TRUE(clicked.empty());
    app().animator().clearRecords();
    view->rightButtonClicked();
    EXPECT_EQ(clicked, (std::vector<unsigned long>{1}));
    EXPECT_TRUE(view->rightButton()->isSelected());
    EXPECT_FALSE(view->leftButton()->isSelected());
    // The line starts at half the width under the right button and at 0 under the left one.
    EXPECT_EQ(view->bottomLineLeft(), view->bounds().width() / 2);
    ASSERT_NE(lastSpring(), nullptr);
    view->rightButtonClicked();
    EXPECT_EQ(clicked.size(), 1u);
    view->leftButtonClicked();
    // Four clicks gave two reports, 1 and then 0, because only a change of side is passed on.
    EXPECT_EQ(clicked, (std::vector<unsigned long>{1, 0}));
    EXPECT_EQ(view->bottomLineLeft(), 0);
}

}  // namespace
}  // namespace people::test
