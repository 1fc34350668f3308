// The two comment cells with inline replies at a fixed width: what they show folded and
// unfolded, the heights their constraints give against the sums of their measured texts, the
// reply stack's chain and reuse set, the three taps, and praise on a reply against the demo.
#include <gtest/gtest.h>

#include "app/course/comments/WyxCourseCommentCell.h"
#include "app/course/comments/WyxRevClassCommentCell.h"
#include "app/course/discussion/WyxRevGrayBtn.h"
#include "app/course/model/WyxRevClassComment.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "tests/app/training/TrainingPageFixture.h"

namespace {

using json = nlohmann::json;
using platform::LayoutAttribute;

// The texts are measured against this width less their margins: 375 - 90 = 285 for a course
// comment, and 285 - 80 = 205 for a reply under it.
constexpr double kWidth = 375;
constexpr const char* kPraise = "training.praise.addtopraise";
constexpr const char* kWithdraw = "training.praise.canclepraise";
// 2025-12-15 09:20 UTC, shown on the device's clock.
constexpr double kTime = 1765790400000;

// Built from JSON through the model, as a service reply would be. The reply count is a field of
// its own: it does not create replies, so a test that needs them also calls setSubComments.
std::shared_ptr<WyxRevClassComment> comment(const std::string& id, const std::string& text,
                                            long long praise = 0, long long replies = 0) {
    return makeModel<WyxRevClassComment>(json{{"id", id},
                                              {"userid", "10002"},
                                              {"userName", "李娜"},
                                              {"comment", text},
                                              {"praiseNum", praise},
                                              {"subCommentNum", replies},
                                              {"timeCreated", kTime}});
}

// Each reply carries its index in its id, its text and its praise count. The second one therefore
// reads 赞同1 with praise 1, which shows both the order and that a view took all its values from the
// same reply.
WyxRevClassComment::Comments replies(int count, const std::string& text = "赞同") {
    WyxRevClassComment::Comments made;
    for (int i = 0; i < count; ++i)
        made.push_back(comment("cm6101" + std::to_string(i), text + std::to_string(i), i));
    return made;
}

// Given a cell, it shows the comment in that one, as a table does with a recycled cell; without
// one it makes a fresh cell. Tests that depend on what a cell keeps from its previous comment must
// pass it in.
template <class Cell>
std::shared_ptr<Cell> cellShowing(const std::shared_ptr<WyxRevClassComment>& shown,
                                  std::shared_ptr<Cell> cell = nullptr) {
    if (!cell) cell = std::make_shared<Cell>();
    cell->setFrame({0, 0, kWidth, 100});
    cell->setComment(shown);
    return cell;
}

// The height comes from the cell's constraints at the fixed width. The 100 points that cellShowing
// gives the frame are only a starting size and do not enter the expected sums.
template <class Cell>
double heightOf(Cell& cell) {
    return cell.systemLayoutSizeFittingSize({kWidth, 0}).height;
}

double lineHeight(const platform::Label& label) {
    return label.intrinsicContentSize().height;
}

// The height of the text wrapped at the given width, whereas lineHeight is for labels that stay on
// one line.
double textHeight(const platform::Label& label, double width) {
    return label.intrinsicHeightForWidth(width);
}

// Whether the view has an active constraint from its attribute to the other's.
bool pinned(const platform::View& view, LayoutAttribute attribute, const platform::View& other,
            LayoutAttribute otherAttribute) {
    // Only the view's own constraints are searched, and only in the direction from this view to
    // the other. Constants are not compared, so a pin with a gap counts too, while an inactive
    // constraint does not.
    for (const auto& c : view.constraints()) {
        if (c->isActive() && c->firstAttribute() == attribute && c->secondItem().get() == &other &&
            c->secondAttribute() == otherAttribute)
            return true;
    }
    return false;
}

// The page to add cells to, the tap driver, the clock and the demo gateway come from the training
// fixture.
class CommentStackCellsTest : public training::test::TrainingPageFixture {};

TEST_F(CommentStackCellsTest, BothCellsShowTheFoldTheCountsAndTheTimes) {
    struct Case {
        bool unfolded;
        const char* classLine;
        const char* courseLine;
        const char* arrow;
    } cases[] = {{false, "查看回复（4条）", "查看评论（4条）", "arrow_right"},
                 {true, "收起回复（4条）", "收起评论（4条）", "arrow_down"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.classLine);
        // The line shows the count, not the replies held.
        auto shown = comment("cm1", "课程很实用", 3, 4);
        shown->setSubComments(replies(2));
        shown->setIsUnfold(c.unfolded);
        auto card = cellShowing<WyxRevClassCommentCell>(shown);
        EXPECT_EQ(card->subCommentsLabel()->text(), c.classLine);
        EXPECT_EQ(card->arrowView()->image()->name(), c.arrow);
        EXPECT_EQ(card->subCommentsView()->isHidden(), !c.unfolded);
        // The hour is expected unshifted, so the device's clock must run on UTC here.
        EXPECT_EQ(card->timeLabel()->text(), "2025.12.15 09:20");
        // Both states' titles are set when the comment is shown, whichever state the button is in,
        // so each can be read without a tap.
        EXPECT_EQ(card->praiseBtn()->titleForState(platform::control_state::Normal), " 赞(3)");
        EXPECT_EQ(card->praiseBtn()->titleForState(platform::control_state::Selected), " 已赞(3)");
        EXPECT_EQ(card->commentBtn()->titleForState(platform::control_state::Normal), " 回复");
        auto row = cellShowing<WyxCourseCommentCell>(shown);
        EXPECT_EQ(row->subCommentsLabel()->text(), c.courseLine);
        EXPECT_EQ(row->arrowView()->image()->name(), c.arrow);
        EXPECT_EQ(row->timeLabel()->text(), "12-15 09:20");
        EXPECT_EQ(row->praiseBtn()->titleForState(platform::control_state::Normal), " 3");
        EXPECT_EQ(row->avatarView()->image()->name(), "set_icon_touxiang");
        EXPECT_EQ(row->subCommentsView()->isHidden(), !c.unfolded);
        // A fresh row that is folded builds no reply views at all. A row that was unfolded before
        // keeps its views, as the chain test further down shows.
        EXPECT_EQ(row->subCommentsView()->subCommentViews().size(), c.unfolded ? 2u : 0u);
        if (c.unfolded) {
            // The second reply is taken because its number 1 cannot be mistaken for a default of
            // 0. The class reply puts a colon after the name and a prefix before the text; the
            // course reply has neither.
            auto reply = card->subCommentsView()->subCommentViews()[1];
            EXPECT_EQ(reply->nameLabel()->text(), "李娜：");
            EXPECT_EQ(reply->contentLabel()->text(), "回复   赞同1");
            EXPECT_EQ(reply->praiseBtn()->titleForState(platform::control_state::Normal), " 赞(1)");
            auto courseReply = row->subCommentsView()->subCommentViews()[1];
            EXPECT_EQ(courseReply->nameLabel()->text(), "李娜");
            EXPECT_EQ(courseReply->contentLabel()->text(), "赞同1");
            EXPECT_EQ(courseReply->praiseBtn()->titleForState(platform::control_state::Normal),
                      " 1");
        }
    }
    // No praise: the class card says " 赞" or " 已赞", the course row the bare " 0".
    auto plain = comment("cm2", "", 0);
    // Praised with a count of 0, so the selected title has no number to put in brackets.
    plain->setIsPraised(true);
    auto card = cellShowing<WyxRevClassCommentCell>(plain);
    EXPECT_TRUE(card->praiseBtn()->isSelected());
    EXPECT_EQ(card->praiseBtn()->titleForState(platform::control_state::Selected), " 已赞");
    auto row = cellShowing<WyxCourseCommentCell>(plain);
    EXPECT_EQ(row->praiseBtn()->currentTitle(), " 0");
}

TEST_F(CommentStackCellsTest, ABadCommentShowsZeros) {
    // A count that is not a number reads as 0, and so does the praise count, which is absent
    // altogether.
    auto bare = makeModel<WyxRevClassComment>(json{{"id", "cm9"}, {"subCommentNum", "many"}});
    auto row = cellShowing<WyxCourseCommentCell>(bare);
    EXPECT_EQ(row->subCommentsLabel()->text(), "查看评论（0条）");
    EXPECT_EQ(row->praiseBtn()->titleForState(platform::control_state::Normal), " 0");
    // Unfolding a comment for which no replies were ever set must give an empty stack.
    bare->setIsUnfold(true);
    row->setComment(bare);
    EXPECT_TRUE(row->subCommentsView()->subCommentViews().empty());
}

TEST_F(CommentStackCellsTest, TheCourseRowIsAsHighAsItsTextsAndReplies) {
    const std::string longText(180, 'x');
    // An empty text, a single character and a text long enough to wrap: the same sum has to hold
    // for all three.
    for (const auto& text : {std::string(), std::string("好"), longText}) {
        SCOPED_TRACE(text.size());
        auto shown = comment("cm1", text, 1, 2);
        auto row = cellShowing<WyxCourseCommentCell>(shown);
        // Everything above the reply stack, from top to bottom: margin 15, name, 5, text, 5, time,
        // 10. The same sum serves both states, since unfolding only adds below it.
        const double top = 15 + lineHeight(*row->nameLabel()) + 5 +
                           textHeight(*row->contentLabel(), kWidth - 90) + 5 +
                           lineHeight(*row->timeLabel()) + 10;
        // Folded, the stack contributes 0 although the comment counts two replies; the last 5 is
        // the bottom margin.
        EXPECT_NEAR(heightOf(*row), top + 0 + 5, 1e-6);

        // The row that was just measured folded is used again, so its stack has to grow from
        // nothing. One reply wraps and one does not, which gives the two replies different
        // heights.
        shown->setSubComments({comment("r1", longText), comment("r2", "短")});
        shown->setIsUnfold(true);
        row->setComment(shown);
        heightOf(*row);
        // The stack opens with a gap of 8, and each reply then adds its own texts and a further 5
        // + 5 + 10 = 20 points.
        double stack = 8;
        for (const auto& reply : row->subCommentsView()->subCommentViews()) {
            stack += lineHeight(*reply->nameLabel()) + 5 +
                     textHeight(*reply->contentLabel(), kWidth - 90 - 80) + 5 +
                     lineHeight(*reply->timeLabel()) + 10;
        }
        EXPECT_NEAR(heightOf(*row), top + stack + 5, 1e-6);
    }
}

TEST_F(CommentStackCellsTest, TheClassCardIsAsHighAsItsTextsAndKeepsItsLastStackOffset) {
    auto shown = comment("cm1", std::string(120, 'y'), 0, 1);
    auto fresh = cellShowing<WyxRevClassCommentCell>(shown);
    const double top =
        15 + lineHeight(*fresh->nameLabel()) + 15 + textHeight(*fresh->contentLabel(), kWidth - 30);
    // Below the text a fresh folded card adds 5 + 30 + 10 + 0 + 15 + 10 = 70. The 10 is the offset
    // above the stack and the 0 is the stack itself.
    EXPECT_NEAR(heightOf(*fresh), top + 5 + 30 + 10 + 0 + 15 + 10, 1e-6);

    // Unfolded: a reply's text wraps at any character beside the name, which keeps its width.
    auto used = std::make_shared<WyxRevClassCommentCell>();
    // Two hundred letters without a space: the text can wrap only by breaking inside the word.
    shown->setSubComments({comment("r1", std::string(200, 'z'))});
    shown->setIsUnfold(true);
    cellShowing(shown, used);
    // Measured first, because the frames read below have to come from a layout with the reply in
    // place.
    heightOf(*used);
    const auto reply = used->subCommentsView()->subCommentViews().front();
    EXPECT_EQ(reply->nameLabel()->frame().width(),
              reply->nameLabel()->intrinsicContentSize().width);
    // The text's width depends on how wide the name beside it is, so its height is read from the
    // laid-out frame instead of being measured at a known width.
    const double replyText = reply->contentLabel()->frame().height();
    EXPECT_GT(replyText, lineHeight(*reply->nameLabel()));
    // The offset above the stack is now 15 instead of 10. The reply adds 15 + 15 + 20 + 15 = 65
    // around its text.
    EXPECT_NEAR(heightOf(*used), top + 5 + 30 + 15 + (15 + replyText + 15 + 20 + 15) + 15 + 10,
                1e-6);

    // Folded again, the used cell keeps the offset 15: 5 points more than the fresh one.
    shown->setIsUnfold(false);
    used->setComment(shown);
    EXPECT_NEAR(heightOf(*used) - heightOf(*fresh), 5, 1e-6);
}

TEST_F(CommentStackCellsTest, RepliesChainTopToBottomAndComeBackFromTheReuseSet) {
    auto shown = comment("cm1", "t", 0, 3);
    shown->setIsUnfold(true);
    shown->setSubComments(replies(3));
    auto row = cellShowing<WyxCourseCommentCell>(shown);
    auto& stack = *row->subCommentsView();
    const auto& container = *stack.containerView();
    // A copy of the list, so that the three views can still be recognised after the stack has been
    // filled again.
    const auto views = stack.subCommentViews();
    ASSERT_EQ(views.size(), 3u);
    EXPECT_TRUE(pinned(*views[0], LayoutAttribute::Top, container, LayoutAttribute::Top));
    EXPECT_TRUE(pinned(*views[1], LayoutAttribute::Top, *views[0], LayoutAttribute::Bottom));
    EXPECT_TRUE(pinned(*views[2], LayoutAttribute::Top, *views[1], LayoutAttribute::Bottom));
    // Only the last reply may reach the container's bottom. A middle one pinned there as well
    // would contradict the replies chained below it.
    EXPECT_FALSE(pinned(*views[1], LayoutAttribute::Bottom, container, LayoutAttribute::Bottom));
    EXPECT_TRUE(pinned(*views[2], LayoutAttribute::Bottom, container, LayoutAttribute::Bottom));

    // Folded, the views stay in the hidden stack until replies are given again.
    shown->setIsUnfold(false);
    row->setComment(shown);
    EXPECT_EQ(stack.subCommentViews().size(), 3u);
    EXPECT_TRUE(stack.reuseViews().empty());

    // Another comment with one reply, in the reused cell: one of the three is taken again, the
    // other two wait in the set, and the one reply is pinned to both ends.
    auto other = comment("cm2", "t", 0, 1);
    other->setIsUnfold(true);
    other->setSubComments(replies(1, "另一条"));
    row->setComment(other);
    ASSERT_EQ(stack.subCommentViews().size(), 1u);
    const auto& only = stack.subCommentViews().front();
    // Compared by pointer: the view must be one of the first three, but which one is left open.
    EXPECT_NE(std::find(views.begin(), views.end(), only), views.end());
    EXPECT_EQ(stack.reuseViews().size(), 2u);
    // The reused view shows the new reply's text, so taking it from the set also fills it anew.
    EXPECT_EQ(only->contentLabel()->text(), "另一条0");
    EXPECT_TRUE(pinned(*only, LayoutAttribute::Top, container, LayoutAttribute::Top));
    EXPECT_TRUE(pinned(*only, LayoutAttribute::Bottom, container, LayoutAttribute::Bottom));
}

TEST_F(CommentStackCellsTest, TheThreeTapsReportTheRowOnlyWhenSet) {
    auto shown = comment("cm1", "t", 0, 2);
    auto row = cellShowing<WyxCourseCommentCell>(shown);
    // The row has to be in the page's view tree for the driver to find and tap its buttons.
    root->view()->addSubview(row);
    advance();
    // Unset, nothing happens.
    row->praiseBtnClicked();
    // The handlers are called directly while neither a row nor an action is set; getting past them
    // is the whole check.
    row->subCommentsBtnClicked();
    std::vector<std::string> heard;
    row->setIndexPath({1, 4});
    // Makes an action that writes down its name and the row it was given, so {1, 4} with "praise"
    // becomes "praise1.4". The list is captured by reference and must outlive the row's use of the
    // actions.
    auto note = [&heard](const char* what) {
        return [&heard, what](platform::IndexPath at) {
            heard.push_back(std::string(what) + std::to_string(at.section) + "." +
                            std::to_string(at.row));
        };
    };
    row->setPraiseAction(note("praise"));
    row->setCommentAction(note("reply"));
    row->setSubCommentsAction(note("replies"));
    EXPECT_TRUE(driver.tapView(row->praiseBtn()).ok);
    EXPECT_TRUE(driver.tapView(row->commentBtn()).ok);
    // The replies line is tapped on its label, and the tap still has to arrive as the replies
    // action.
    EXPECT_TRUE(driver.tapView(row->subCommentsLabel()).ok);
    EXPECT_EQ(heard, (std::vector<std::string>{"praise1.4", "reply1.4", "replies1.4"}));
}

TEST_F(CommentStackCellsTest, AClassReplyPraisesItselfAndTitlesItsOwnButton) {
    auto reply = comment("cm6101", "赞同", 0);
    auto view = platform::make<WyxClassDetailSubCommentView>(platform::Rect{0, 0, kWidth, 80});
    view->setSubcomment(reply);
    root->view()->addSubview(view);
    advance();
    ASSERT_TRUE(driver.tapView(view->praiseBtn()).ok);
    advance();
    // The body is an array read by position, and its first entry is the id of the reply itself.
    EXPECT_EQ(gateway().recorder().callsOf(kPraise).back().bodyJson, (json{"cm6101", kUser, "2"}));
    EXPECT_TRUE(reply->isPraised());
    // The model is updated along with the button: 0 becomes 1, and the title below takes its
    // number from there.
    EXPECT_EQ(reply->praiseNum(), 1);
    EXPECT_TRUE(view->praiseBtn()->isSelected());
    EXPECT_EQ(view->praiseBtn()->currentTitle(), " 已赞(1)");
    // Selected, the tap withdraws.
    ASSERT_TRUE(driver.tapView(view->praiseBtn()).ok);
    advance();
    EXPECT_EQ(gateway().recorder().callsOf(kWithdraw).size(), 1u);
    EXPECT_FALSE(reply->isPraised());
    // Back at 0 the brackets disappear, so withdrawing restores the title from before the first
    // tap.
    EXPECT_EQ(view->praiseBtn()->currentTitle(), " 赞");
}

TEST_F(CommentStackCellsTest, ACourseReplyIsReTitledFromTheReplyItShowsWhenTheAnswerComes) {
    auto first = comment("cm6101", "第一条", 2);
    auto second = comment("cm6102", "第二条", 7);
    auto view = platform::make<WyxRevCourseSubCommentView>(platform::Rect{0, 0, kWidth, 80});
    view->setSubcomment(first);
    root->view()->addSubview(view);
    advance();
    ASSERT_TRUE(driver.tapView(view->praiseBtn()).ok);
    advance();
    EXPECT_TRUE(view->praiseBtn()->isSelected());
    EXPECT_EQ(view->praiseBtn()->currentTitle(), " 3");

    // Recycled for another reply before the withdrawal's answer: it shows that reply's state.
    ASSERT_TRUE(driver.tapView(view->praiseBtn()).ok);
    // The withdrawal for the first reply is still under way when the view is given the second one.
    view->setSubcomment(second);
    advance();
    // The answer belongs to the reply it was sent for, so the first goes from 3 back to 2. The
    // title comes from the reply now shown, and that stays at 7.
    EXPECT_EQ(first->praiseNum(), 2);
    EXPECT_FALSE(view->praiseBtn()->isSelected());
    EXPECT_EQ(view->praiseBtn()->currentTitle(), " 7");

    // A view gone before the answer is not touched.
    ASSERT_TRUE(driver.tapView(view->praiseBtn()).ok);
    view->removeFromSuperview();
    // With the view gone, only the model is left to take the answer: 7 becomes 8 with no button to
    // re-title.
    view.reset();
    advance();
    EXPECT_TRUE(second->isPraised());
    EXPECT_EQ(second->praiseNum(), 8);
}

}  // namespace
