// The course page table on the in-process demo, opened by the registry for class o2002 and its
// course task as a person reaches it: the introduction and chapters, the switch to comments and
// its first page, load more, praise, replies folded and unfolded, the editor for comments and
// replies, failures; and the review placeholder page.
#include <gtest/gtest.h>

#include "app/course/comments/WyxCourseCommentCell.h"
#include "app/course/comments/WyxRevCourseCreateCommentController.h"
#include "app/course/comments/WyxRevCourseCreateCommentView.h"
#include "app/course/model/KibCourseDetail.h"
#include "app/course/model/WyxRevClassComment.h"
#include "app/course/table/WyxCommentLoadMoreCell.h"
#include "app/course/table/WyxCourseDeatilReviewController.h"
#include "app/course/table/WyxRevCourseFuncHeaderView.h"
#include "app/course/table/WyxRevCourseTableViewController.h"
#include "app/framework/controls/WyxRoundButton.h"
#include "app/framework/router/ZoneRoutedPages.h"
#include "app/gateway/model/KibPage.h"
#include "app/training/model/WyxRevTask.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/web/WebView.h"
#include "tests/app/training/TrainingPageFixture.h"

namespace {

using json = nlohmann::json;
using Page = WyxRevCourseTableViewController;

// The names the gateway files calls, set answers and held requests under. They must match what the
// page sends: with a wrong string a set answer would never apply and callsOf would count 0, which
// lets a "nothing was asked" check pass for nothing.
constexpr const char* kComments = "training.comment.querycomment";
constexpr const char* kReplies = "training.comment.querysubcomment";
constexpr const char* kSubmit = "training.comment.submit";
constexpr const char* kPraise = "training.praise.addtopraise";
constexpr const char* kWithdraw = "training.praise.canclepraise";
constexpr const char* kPraiseStates = "training.praise.morepraise";

// Builds one page of a comment list as the service's payload. The total is totalPages * 20
// whatever count is, so commentsPage(2, 3, 5) holds five comments and still reports 60. The ids
// carry the page number, cx0-0 against cx2-0, so that comments of two pages never share one.
json commentsPage(long long numbers, long long totalPages, int count) {
    json content = json::array();
    for (int i = 0; i < count; ++i) {
        content.push_back({{"id", "cx" + std::to_string(numbers) + "-" + std::to_string(i)},
                           {"userName", "王芳"},
                           {"comment", "评论" + std::to_string(i)},
                           {"timeCreated", 1765790000000.0}});
    }
    return {{"numbers", numbers},
            {"totalPages", totalPages},
            {"totalElements", totalPages * 20},
            {"content", content}};
}

// Helpers that drive the page by taps and read both sides of the result: what the table holds and
// which request bodies the demo recorded. Call open() before the helpers for rows and the header,
// since they use the page it stores.
class CourseTablePageTest : public training::test::TrainingPageFixture {
  protected:
    // Goes through the registry with string parameters only, so the page has to fetch the class
    // and the task itself. Each call makes a new page and pushes it on top of whatever is on the
    // stack.
    std::shared_ptr<Page> open() {
        auto made =
            ZoneRoutedPages::page(Page::kClassName, {{"classId", "o2002"}, {"taskId", "t2002-2"}});
        page = std::dynamic_pointer_cast<Page>(made);
        EXPECT_TRUE(page);
        EXPECT_EQ(madeAs(page.get()), Page::kClassName);
        push(made);
        advance();
        return page;
    }
    // The header's comment button, as a person taps it.
    void chooseComments() {
        EXPECT_TRUE(driver.tapView(page->funcHeaderView()->commentBtn()).ok);
        advance();
    }
    // In comment mode section 1 has two rows besides the comments: write-a-comment at row 0 and
    // load-more at the end. So comments()[i] sits at row i + 1, and 20 comments make 22 rows. In
    // chapter mode the count is just the number of chapters.
    long rows() const { return page->tableView()->numberOfRowsInSection(1); }
    // Scrolls first because a table hands out cells only for rows on screen, and lays out so the
    // cell exists by then. The scroll moves the content offset, so measure where the page itself
    // left a row before calling this. Null when the row holds another cell class.
    template <class Cell = WyxCourseCommentCell>
    std::shared_ptr<Cell> row(long index) {
        page->tableView()->scrollToRowAtIndexPath({1, index},
                                                  platform::TableViewScrollPosition::Top, false);
        page->tableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<Cell>(
            page->tableView()->cellForRowAtIndexPath({1, index}));
    }
    // Where the row sits in the visible part of the table: its top's and its bottom's distance
    // from the table's top and bottom edges.
    double rowFromTop(long index) {
        // Zero when the row's top edge lies on the table's: a row starting at 300 in a table
        // scrolled to 300. Positive when it starts lower down, negative when it is partly scrolled
        // away. Reads geometry only and scrolls nothing.
        return page->tableView()->rectForRowAtIndexPath({1, index}).minY() -
               page->tableView()->contentOffset().y;
    }
    double rowFromBottom(long index) {
        const auto& table = page->tableView();
        // The same for the lower edge: scrolled to 300 with a height of 600, a row ending at 900
        // gives 0.
        return table->contentOffset().y + table->bounds().height() -
               table->rectForRowAtIndexPath({1, index}).maxY();
    }
    // Meant for comment mode, where the last row is the load-more row; over chapters the cast
    // fails and the text is empty. Leaves the table scrolled to its end.
    std::string loadMoreText() {
        auto cell = row<WyxCommentLoadMoreCell>(rows() - 1);
        return cell ? cell->statusLabel()->text() : "";
    }
    // Null when the service was never called. Indexing that temporary null yields further nulls,
    // so a comparison on a missing request fails as a plain mismatch and does not crash.
    json lastBody(const std::string& service) {
        const auto calls = gateway().recorder().callsOf(service);
        return calls.empty() ? json() : calls.back().bodyJson;
    }
    std::string overlay() const {
        const auto* view = platform::StatusOverlay::current();
        const auto* last = view ? view->last() : nullptr;
        return last ? last->text : "";
    }
    // The editor the page presents a tenth of a second after the tap.
    WyxRevCourseCreateCommentController* editor() {
        // Waits 0.2 s to outlast the page's delay before presenting. Null if nothing, or some
        // other controller, is presented. The raw pointer owns nothing, so fetch the editor anew
        // after each tap and don't use it once it has been dismissed.
        advance(0.2);
        return dynamic_cast<WyxRevCourseCreateCommentController*>(
            nav->presentedViewController().get());
    }
    // The tap on the text view comes first because typing goes to whatever has the focus. The
    // closing advance lets the submit and the requests that follow it finish before the test looks
    // at the result.
    void send(WyxRevCourseCreateCommentController& open, const std::string& text) {
        EXPECT_TRUE(driver.tapView(open.coreView()->textView()).ok);
        EXPECT_TRUE(driver.type(text).ok);
        EXPECT_TRUE(driver.tapView(open.coreView()->sendBtn()).ok);
        advance();
    }

    // Replaced by each open(); row and header helpers dereference it unchecked.
    std::shared_ptr<Page> page;
};

TEST_F(CourseTablePageTest, TheOwnersPartsLoadAndTheChaptersPickTheCourse) {
    std::vector<std::uint64_t> chosen;
    auto made = platform::make<Page>();
    // Set before the push, since showing the page already picks chapter 0 and reports it through
    // this block.
    made->setCourseSelectBlock(
        [&chosen](std::uint64_t index, const std::shared_ptr<KibCourseDetail>&) {
            chosen.push_back(index);
        });
    std::vector<std::shared_ptr<KibCourseDetail>> three;
    for (const char* name : {"第一章", "第二章", "第三章"})
        three.push_back(makeModel<KibCourseDetail>(json{{"name", name}}));
    made->setDetailCourses(three);
    push(made);
    EXPECT_EQ(chosen, (std::vector<std::uint64_t>{0}));
    EXPECT_EQ(made->tableView()->numberOfRowsInSection(1), 3);
    EXPECT_TRUE(shows("课程章节")) << screen();
    // Tapped twice on purpose: the second tap picks the chapter already chosen and must not be
    // reported again. Indexes count from 0, so the third chapter adds a single 2.
    EXPECT_TRUE(tap("第三章"));
    EXPECT_TRUE(tap("第三章"));
    EXPECT_TRUE(tap("无"));  // the introduction row
    EXPECT_EQ(chosen, (std::vector<std::uint64_t>{0, 2}));
    EXPECT_EQ(made->selectIndex(), 2u);

    // Opened by the registry, the page asks for the class and the task's chapters itself.
    open();
    ASSERT_TRUE(page->classDetail());
    ASSERT_TRUE(page->task());
    EXPECT_EQ(platform::Json::text(page->task()->taskId()), "t2002-2");
    EXPECT_FALSE(page->detailCourses().empty());
    // The class's introduction, without the line break that closes it.
    EXPECT_TRUE(driver.findText("以近年的真实案例讲廉洁从业的底线与红线。")) << screen();
    EXPECT_EQ(page->selectCondition(), Page::kChapterMode);
    // Comments are not asked for until someone switches to them.
    EXPECT_EQ(callsOf(kComments), 0u);
}

TEST_F(CourseTablePageTest, CommentsLoadPageByPageAndTheHeaderFollowsTheMode) {
    // Page 0 of 3 with 20 comments, so the title shows 3 * 20 = 60 while only 20 are loaded.
    gateway().answers().set(kComments, demo::ServiceAnswer::withPayload(commentsPage(0, 3, 20)));
    open();
    chooseComments();
    // The body is a positional array: class, task, then paging. Later checks reach the page number
    // through index 2.
    EXPECT_EQ(lastBody(kComments),
              (json{"o2002",
                    "t2002-2",
                    {{"page_size", 20}, {"current_page", 0}, {"total_size", nullptr}}}));
    EXPECT_EQ(page->selectCondition(), Page::kCommentMode);
    EXPECT_EQ(page->funcHeaderView()->selectIndex(), 1);
    EXPECT_EQ(page->funcHeaderView()->commentBtn()->currentTitle(), "评论（60）");
    EXPECT_EQ(rows(), 22);
    // The praise states of all 20 loaded comments are asked in one call, whose first element is
    // the list.
    EXPECT_EQ(lastBody(kPraiseStates)[0].size(), 20u);
    EXPECT_EQ(loadMoreText(), "点击加载更多评论");

    // The answer to the request for page 1 calls itself the last page, numbers 2 of 3, so two
    // loads are enough to reach the end. The rows become 20 + 5 comments + 2 fixed rows = 27.
    gateway().answers().set(kComments, demo::ServiceAnswer::withPayload(commentsPage(2, 3, 5)));
    ASSERT_TRUE(driver.tapView(row<WyxCommentLoadMoreCell>(rows() - 1)).ok);
    advance();
    EXPECT_EQ(lastBody(kComments)[2]["current_page"], 1);
    EXPECT_EQ(rows(), 27);
    EXPECT_EQ(loadMoreText(), "没有更多评论了");
    // No more: a tap sends nothing.
    const auto asked = callsOf(kComments);
    ASSERT_TRUE(driver.tapView(row<WyxCommentLoadMoreCell>(rows() - 1)).ok);
    advance();
    EXPECT_EQ(callsOf(kComments), asked);

    // Chapters again, then comments without a new request. The switch scrolls with the table,
    // above the introduction: a person swipes back to the top to reach it.
    ASSERT_TRUE(driver.swipe(page->tableView(), {0, -100000}).ok);
    advance();
    ASSERT_TRUE(driver.tapView(page->funcHeaderView()->chapterBtn()).ok);
    advance();
    EXPECT_EQ(page->funcHeaderView()->selectIndex(), 0);
    EXPECT_EQ(rows(), static_cast<long>(page->detailCourses().size()));
    chooseComments();
    EXPECT_EQ(rows(), 27);
    // Both loaded pages survived the trip to the chapters: still 27 rows, and no request beyond
    // those already counted.
    EXPECT_EQ(callsOf(kComments), asked);
}

TEST_F(CourseTablePageTest, TheLoadMoreRowKeepsItsLoadingStateUntilTheAnswer) {
    // The loading state, 1, must stay last: once the cell is loading it ignores further statuses,
    // so any case after it would still read as loading.
    struct Case {
        unsigned status;
        const char* text;
        bool spinning;
    } cases[] = {{0, "没有更多评论了", false},
                 {2, "点击加载更多评论", false},
                 {3, "暂时还没有评论", false},
                 {1, "加载中", true}};
    // The cell is loaded on its own, without a page or a table, so only its own rules are at work
    // here.
    auto loaded = platform::Nib::loadNibNamed(WyxCommentLoadMoreCell::kClassName, nullptr);
    ASSERT_FALSE(loaded.empty());
    auto cell = std::dynamic_pointer_cast<WyxCommentLoadMoreCell>(loaded.front());
    ASSERT_TRUE(cell);
    for (const auto& c : cases) {
        cell->setLoadStatus(c.status);
        EXPECT_EQ(cell->statusLabel()->text(), c.text);
        EXPECT_EQ(cell->chrysanthemum()->isAnimating(), c.spinning);
        EXPECT_EQ(cell->chrysanthemum()->isHidden(), !c.spinning);
    }
    EXPECT_TRUE(cell->isLoading());
    // Ignored while loading: the status stays 1. Only setIsLoading(false) opens the cell to a new
    // one, which is why a page must clear the flag when a request ends, failed or not.
    cell->setLoadStatus(2);
    EXPECT_EQ(cell->loadStatus(), 1u);
    cell->setIsLoading(false);
    // A status without a text of its own is stored as given, and the label keeps the words it had.
    cell->setLoadStatus(7);
    EXPECT_EQ(cell->loadStatus(), 7u);
    EXPECT_EQ(cell->statusLabel()->text(), "加载中");
}

TEST_F(CourseTablePageTest, AnEmptyOrBadFirstReplyShowsNoCommentsAndAsksNoPraise) {
    // One well-formed page with nothing in it, and one payload that is no page at all; both must
    // end in the same empty state.
    for (const json& payload : {json{{"numbers", 0}, {"totalPages", 0}, {"content", json::array()}},
                                json("not a page")}) {
        SCOPED_TRACE(payload.dump());
        gateway().answers().set(kComments, demo::ServiceAnswer::withPayload(payload));
        open();
        chooseComments();
        // Only the two fixed rows are left.
        EXPECT_EQ(rows(), 2);
        EXPECT_EQ(loadMoreText(), "暂时还没有评论");
        EXPECT_EQ(callsOf(kPraiseStates), 0u);
        EXPECT_EQ(page->totalCommentNum(), 0);
        // Takes this pass's page off the stack, so the second payload meets a fresh one.
        nav->popViewControllerAnimated(false);
        advance();
    }
}

TEST_F(CourseTablePageTest, AFailedRequestKeepsTheRowsAndFreesTheLoadMoreRow) {
    open();
    chooseComments();
    ASSERT_EQ(rows(), 22);  // 20 of the demo's 22
    gateway().answers().set(kComments, demo::ServiceAnswer::failure(10005, "服务忙"));
    ASSERT_TRUE(driver.tapView(row<WyxCommentLoadMoreCell>(rows() - 1)).ok);
    advance();
    EXPECT_EQ(overlay(), "服务忙");
    EXPECT_EQ(rows(), 22);
    // Were the flag left on, the cell would refuse the LoadMore status and stay on its loading
    // text.
    EXPECT_FALSE(page->loadMoreCell()->isLoading());
    EXPECT_EQ(page->loadMoreCell()->loadStatus(), WyxCommentLoadMoreCell::LoadMore);
    gateway().answers().remove(kComments);
    ASSERT_TRUE(driver.tapView(row<WyxCommentLoadMoreCell>(rows() - 1)).ok);
    advance();
    // The retry gets the demo's remaining 2 comments: 22 + 2 fixed rows. This also shows that the
    // failed request did not move the page counter on, or the retry would have skipped them.
    EXPECT_EQ(rows(), 24);
    EXPECT_EQ(loadMoreText(), "没有更多评论了");
}

TEST_F(CourseTablePageTest, PraiseAndWithdrawThroughTheRowNeverBelowZero) {
    open();
    chooseComments();
    auto first = page->comments()[0];
    ASSERT_EQ(first->praiseNum(), 1);
    // A tap while the comment's request runs sends nothing.
    gateway().gate().hold(kPraise, json::array({"cm8001"}));
    ASSERT_TRUE(driver.tapView(row(1)->praiseBtn()).ok);
    ASSERT_TRUE(runUntil([&] { return gateway().gate().waiting() == 1; }));
    ASSERT_TRUE(driver.tapView(row(1)->praiseBtn()).ok);
    // Gives a wrongly sent second request time to show up before the count is checked.
    platform::RunLoop::main().runFor(0.3);
    gateway().gate().release(kPraise);
    advance(0.2);
    EXPECT_EQ(callsOf(kPraise), 1u);
    EXPECT_EQ(lastBody(kPraise), (json{"cm8001", kUser, "2"}));
    EXPECT_EQ(first->praiseNum(), 2);
    EXPECT_EQ(row(1)->praiseBtn()->currentTitle(), " 2");
    EXPECT_TRUE(row(1)->praiseBtn()->isSelected());

    // Withdrawn from a count the server gave as 0: it stays 0.
    first->setPraiseNum(0);
    ASSERT_TRUE(driver.tapView(row(1)->praiseBtn()).ok);
    advance();
    EXPECT_EQ(lastBody(kWithdraw), (json{"cm8001", kUser, "2"}));
    EXPECT_FALSE(first->isPraised());
    EXPECT_EQ(first->praiseNum(), 0);
    EXPECT_EQ(row(1)->praiseBtn()->currentTitle(), " 0");
}

TEST_F(CourseTablePageTest, RepliesUnfoldWithTheirPraiseAndFoldAgain) {
    open();
    chooseComments();
    // Taken before unfolding, as the height the row must return to when folded.
    const double folded = page->tableView()->rectForRowAtIndexPath({1, 1}).height();
    EXPECT_TRUE(tap("查看评论（3条）"));
    advance();
    EXPECT_NEAR(rowFromTop(1), 0, 1e-6);  // the unfolded row scrolled to the top
    // Replies are asked as a single page of up to 10000, so they have no load-more step of their
    // own.
    EXPECT_EQ(lastBody(kReplies),
              (json{"cm8001",
                    {{"page_size", 10000}, {"current_page", 0}, {"total_size", nullptr}},
                    "DESC"}));
    auto first = page->comments()[0];
    EXPECT_TRUE(first->isUnfold());
    ASSERT_EQ(first->subComments().size(), 3u);
    EXPECT_EQ(lastBody(kPraiseStates)[0].size(), 3u);
    EXPECT_TRUE(shows("收起评论（3条）")) << screen();
    EXPECT_EQ(row(1)->subCommentsView()->subCommentViews().size(), 3u);
    EXPECT_GT(page->tableView()->rectForRowAtIndexPath({1, 1}).height(), folded);

    // Back to the top first: row(1) above had already brought the row to the table's edge, and the
    // check after folding would pass even if the page scrolled nothing.
    page->tableView()->setContentOffset({0, 0});
    EXPECT_TRUE(tap("收起评论（3条）"));
    advance();
    EXPECT_NEAR(rowFromTop(1), 0, 1e-6);
    EXPECT_FALSE(first->isUnfold());
    EXPECT_NEAR(page->tableView()->rectForRowAtIndexPath({1, 1}).height(), folded, 1e-6);
    // Loaded once: unfolding again asks nothing.
    const auto asked = callsOf(kReplies);
    EXPECT_TRUE(tap("查看评论（3条）"));
    advance();
    EXPECT_EQ(callsOf(kReplies), asked);
    EXPECT_TRUE(first->isUnfold());

    // A comment without replies does nothing; a failed question says so.
    EXPECT_EQ(page->comments()[2]->subCommentNum(), 0);
    page->tableView()->reloadData();
    // The page shows its own fixed text here and not the service's "x", unlike a failed comment
    // list, which shows the service's message.
    gateway().answers().set(kReplies, demo::ServiceAnswer::failure(10005, "x"));
    EXPECT_TRUE(tap("查看评论（1条）"));
    advance();
    EXPECT_EQ(overlay(), "获取回复失败");
    EXPECT_FALSE(page->comments()[1]->isUnfold());
}

TEST_F(CourseTablePageTest, AReplyRaisesTheCountAndANewCommentRestartsTheList) {
    open();
    chooseComments();
    // Unfolded first so that its replies are loaded; a reply sent now must then appear among them
    // at once, at the end, and not only in the count.
    EXPECT_TRUE(tap("查看评论（1条）"));
    advance();
    auto second = page->comments()[1];
    ASSERT_EQ(second->subComments().size(), 1u);
    ASSERT_TRUE(driver.tapView(row(2)->commentBtn()).ok);
    EXPECT_FALSE(nav->presentedViewController());  // presented 0.1 s later
    auto* open = editor();
    ASSERT_TRUE(open);
    EXPECT_EQ(open->modalPresentationStyle(), platform::ModalPresentationStyle::OverFullScreen);
    EXPECT_EQ(open->modalTransitionStyle(), platform::ModalTransitionStyle::CrossDissolve);
    EXPECT_EQ(open->parentId(), "cm8002");
    send(*open, "我也这么认为");
    EXPECT_EQ(lastBody(kSubmit)[0]["parentid"], "cm8002");
    EXPECT_EQ(second->subCommentNum(), 2);
    ASSERT_EQ(second->subComments().size(), 2u);
    EXPECT_EQ(platform::Json::text(second->subComments().back()->comment()), "我也这么认为");
    EXPECT_TRUE(shows("收起评论（2条）")) << screen();

    // A reply lower down, to a comment whose replies were never asked for: the count rises, the
    // replies wait for the next unfold, and the row is scrolled to the bottom of the table.
    auto twelfth = page->comments()[11];
    // row(12) brings the row to the top of the table before the tap, so finding it at the bottom
    // afterwards proves that the page scrolled it there.
    ASSERT_TRUE(driver.tapView(row(12)->commentBtn()).ok);
    auto* lower = editor();
    ASSERT_TRUE(lower);
    send(*lower, "补充一点");
    EXPECT_EQ(twelfth->subCommentNum(), 1);
    EXPECT_TRUE(twelfth->subComments().empty());
    EXPECT_NEAR(rowFromBottom(12), 0, 1e-6);

    // The write-a-comment row: the new comment on top, the list asked from page 0 again.
    ASSERT_TRUE(driver.tapView(row<platform::TableViewCell>(0)).ok);
    auto* writer = editor();
    ASSERT_TRUE(writer);
    // No parent id is what makes this a new comment and not a reply.
    EXPECT_FALSE(writer->parentId());
    send(*writer, "第一次评论这门课");
    EXPECT_EQ(lastBody(kComments)[2]["current_page"], 0);
    EXPECT_EQ(platform::Json::text(page->comments()[0]->comment()), "第一次评论这门课");
    // A restarted list has 20 comments + 2 fixed rows; appending to the old one would have given
    // more. The total is the demo's 22 plus this comment, so the two replies sent above are not
    // counted in it.
    EXPECT_EQ(rows(), 22);
    EXPECT_EQ(page->totalCommentNum(), 23);
}

TEST_F(CourseTablePageTest, TheReviewPageLoadsTheConfiguredAddressOnly) {
    const auto address = platform::Settings::shared().string("courseReview.address");
    // Without this an empty setting could match an empty request address, and the comparison below
    // would prove nothing.
    ASSERT_FALSE(address.empty());
    auto made = ZoneRoutedPages::page(WyxCourseDeatilReviewController::kClassName, {});
    auto review = std::dynamic_pointer_cast<WyxCourseDeatilReviewController>(made);
    ASSERT_TRUE(review);
    push(made);
    // The request is looked at only once loading has ended, so the address compared is the one the
    // page settled on.
    ASSERT_TRUE(runUntil([&] { return !review->webView()->isLoading(); }));
    ASSERT_TRUE(review->webView()->request());
    EXPECT_EQ(review->webView()->request()->URL, address);
    EXPECT_EQ(review->webView()->scrollView()->backgroundColor(), platform::Color::whiteColor());
}

}  // namespace
