// The class's course list against the demo: opened from the class home by name, paged 20 at a
// time by the reply's current page, started over by a pull, empty and failed replies, the cell
// texts and covers, and a course opening its course page.
#include "app/course/list/WyxCourseViewController.h"

#include <gtest/gtest.h>

#include "app/course/detail/WyxCourseDetailController.h"
#include "app/course/list/WyxCourseListCell.h"
#include "app/training/KibClassArgument.h"
#include "app/training/model/KibClass.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebImageManager.h"
#include "tests/app/course/CoursePageFixture.h"

namespace {

using nlohmann::json;
using namespace course::test;

// Each test opens the list through open(), which keeps the page in the fixture for the helpers
// below; pagesAsked() and cell() read the recorded requests and the table.
class CourseListTest : public CoursePageFixture {
  protected:
    // The page is made from its class name and an argument record, so the class reaches it under
    // the key "course" rather than through a setter. The tests read the first page of courses
    // straight after this call, without advancing the clock themselves.
    std::shared_ptr<WyxCourseViewController> open() {
        KibClass klass;
        klass.setClass_id("c1001");
        auto made = KibPageRegistry::shared().pageWithClassName(
            "WyxCourseViewController", {{"course", KibClassArgument::of(klass)}});
        page = std::dynamic_pointer_cast<WyxCourseViewController>(made);
        EXPECT_TRUE(page) << "the registry made no course list";
        push(made);
        return page;
    }
    // The request body is an array whose third element is the paging record. The result has one
    // number for each list request, so a repeated or skipped page shows up in it.
    json pagesAsked() {
        json asked = json::array();
        for (const auto& call : gateway().recorder().callsOf(kList)) {
            asked.push_back(call.bodyJson[2]["current_page"]);
        }
        return asked;
    }
    // The row is scrolled to and the clock run for 0.2 s before the cell is asked for, so that the
    // row is on screen by then. The result is null when the table gives no cell or one of another
    // class.
    std::shared_ptr<WyxCourseListCell> cell(long row) {
        auto table = page->tableView();
        table->scrollToRowAtIndexPath({0, row}, platform::TableViewScrollPosition::None, false);
        advance(0.2);
        return std::dynamic_pointer_cast<WyxCourseListCell>(table->cellForRowAtIndexPath({0, row}));
    }
    std::shared_ptr<WyxCourseViewController> page;
};

// The demo's class has 23 courses, so page 1 brings 20 and page 2 the last 3. The pull asks for
// page 1 again and must replace the list: appending would leave 43 courses.
TEST_F(CourseListTest, PagesOfTwentyGrowByTheRepliesPageAndAPullStartsOver) {
    open();
    ASSERT_TRUE(page->course());
    // On the first request total_size is sent as null, not left out; the comparison covers the
    // keys of the paging record too, so dropping that key would fail here.
    EXPECT_EQ(
        gateway().recorder().callsOf(kList).back().bodyJson,
        json({"c1001", kUser, {{"page_size", 20}, {"current_page", 1}, {"total_size", nullptr}}}));
    EXPECT_EQ(page->courses().size(), 20u);
    EXPECT_EQ(page->tableView()->mj_footer()->state(), platform::RefreshState::Idle);

    ASSERT_TRUE(driver.scrollPastEnd(page->tableView()));
    advance();
    EXPECT_EQ(pagesAsked(), json({1, 2}));
    EXPECT_EQ(page->courses().size(), 23u);  // a short page ends the list
    EXPECT_EQ(page->tableView()->mj_footer()->state(), platform::RefreshState::NoMoreData);

    ASSERT_TRUE(driver.pullToRefresh(page->tableView()));
    advance();
    EXPECT_EQ(pagesAsked(), json({1, 2, 1}));
    EXPECT_EQ(page->courses().size(), 20u);  // replaced, not appended
    EXPECT_FALSE(page->tableView()->mj_header()->isRefreshing());
}

// A prepared answer stays in force until it is replaced or removed, so each step sets its answer
// before the action that sends the request.
TEST_F(CourseListTest, AnEmptyReplyShowsNoCoursesAndAFailureTheNetworkError) {
    gateway().answers().set(kList,
                            demo::ServiceAnswer::withPayload(
                                {{"page", {{"current_page", 1}}}, {"items", json::array()}}));
    open();
    EXPECT_TRUE(shows("暂时没有课程")) << screen();

    gateway().answers().set(kList, demo::ServiceAnswer::failure(10014, "服务异常"));
    ASSERT_TRUE(driver.pullToRefresh(page->tableView()));
    advance();
    EXPECT_TRUE(page->networkErrorView() && !page->networkErrorView()->isHidden());
    // With the prepared failure removed, the demo's own list answers the retry. This has to happen
    // before the tap, or the retry would fail again.
    gateway().answers().remove(kList);
    ASSERT_TRUE(tap("重新加载"));
    advance();
    EXPECT_TRUE(page->networkErrorView()->isHidden());
    EXPECT_EQ(page->courses().size(), 20u);
}

// The reply holds a full 20 items, so a short page cannot be what ends the list: the absent "page"
// record alone must do it.
TEST_F(CourseListTest, AReplyWithoutItsPageRecordEndsTheList) {
    json items = json::array();
    for (int i = 0; i < 20; ++i) items.push_back({{"id", "k" + std::to_string(i)}});
    gateway().answers().set(kList, demo::ServiceAnswer::withPayload({{"items", items}}));
    open();
    EXPECT_EQ(page->courses().size(), 20u);
    EXPECT_EQ(page->tableView()->mj_footer()->state(), platform::RefreshState::NoMoreData);
    // The scroll's result is not asserted, since the footer has nothing more to load; the requests
    // counted below decide.
    driver.scrollPastEnd(page->tableView());
    advance();
    // No page 1 again, no duplicates.
    EXPECT_EQ(pagesAsked(), json({1}));
    EXPECT_EQ(page->courses().size(), 20u);
}

// The filter is shared by the whole app and gives every address the same key, so under it all
// covers would count as one cached image. It is set before open(), because the page has to clear
// it before its first cover loads.
TEST_F(CourseListTest, CellsShowKindStudyTypePercentAndTheCoverFromTheProxy) {
    // Another page's key rule is dropped before a cover loads under its full address.
    platform::WebImageManager::sharedManager().setCacheKeyFilter(
        [](const std::string&) { return std::string("other"); });
    open();
    auto first = cell(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->nameLabel()->text(), "配网运维实操");
    EXPECT_EQ(first->typeLabel()->text(), "类型：视频");
    EXPECT_EQ(first->studyLabel()->text(), "必修");  // "stuType" "0" as text
    EXPECT_EQ(first->progressLabel()->text(), "38%");
    EXPECT_EQ(platform::ImageView_WebCache::imageURL(*first->courseImageView()),
              proxy("/player/img/open/photo.png/resolution/300x200"));
    // The cover's address is readable as soon as the cell is filled, but the picture arrives
    // later, so the load has to finish before loadedImage is checked.
    settle();
    EXPECT_TRUE(platform::ImageView_WebCache::loadedImage(*first->courseImageView()));
    EXPECT_FALSE(platform::WebImageManager::sharedManager().cacheKeyFilter());
    EXPECT_EQ(first->frame().height(), 107);

    // An unknown kind leaves the label's prefix standing alone, and a course without a cover gets
    // the default picture with no address to load.
    auto noCover = cell(2);
    EXPECT_EQ(noCover->studyLabel()->text(), "必修");
    EXPECT_EQ(noCover->typeLabel()->text(), "类型：");  // "doc" is no kind of the table
    EXPECT_EQ(platform::ImageView_WebCache::imageURL(*noCover->courseImageView()), "");
    EXPECT_EQ(noCover->courseImageView()->image()->name(), "Subscribe_article_default");
    EXPECT_EQ(cell(4)->studyLabel()->text(), "选修");

    ASSERT_TRUE(tap("配网运维实操"));
    advance();
    auto* course = dynamic_cast<WyxCourseDetailController*>(top());
    ASSERT_TRUE(course);
    EXPECT_EQ(course->titleLabel()->text(), "配网运维实操");
    // The items request has the course's id as its only argument, which shows that the tapped
    // row's course was handed on and not just its title.
    EXPECT_EQ(gateway().recorder().callsOf(kItems).back().bodyJson, json({"cr104"}));
    // Back on the list its bar shows again.
    ASSERT_TRUE(tap("btn_back_normal"));
    advance();
    EXPECT_EQ(top(), page.get());
    EXPECT_FALSE(nav->isNavigationBarHidden());
}

}  // namespace
