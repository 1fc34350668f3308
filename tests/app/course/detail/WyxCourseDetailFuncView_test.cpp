// The course page's tabs and chapter list as a person uses them: the first tab selects itself
// a moment after the strip is made, each tab's page is asked for once, a swipe that comes to
// rest picks the page it rests on, and the chapter list reports only a changed row.
#include "app/course/detail/WyxCourseDetailFuncView.h"

#include <gtest/gtest.h>

#include <map>

#include "app/course/detail/WyxCourseDetailDirectoryViewController.h"
#include "app/course/detail/WyxCourseDicCell.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/app/course/CoursePageFixture.h"

namespace {

// Drives the tab strip and the chapter list inside the shared page fixture, with simulated taps
// and a run loop the tests step by hand. strip() builds three tabs 375 wide, hands them Pages as
// delegate and mounts them; each tab test then moves time on and reads the selection, frames and
// offset. Pages answers a request with a fresh label and counts it under its index, so its map
// shows which pages were built and how often. The chapter list test needs no strip and collects
// reported indexes through a callback.
class Pages : public platform::Object, public WyxCourseDetailFuncViewDelegate {
  public:
    std::shared_ptr<platform::View> courseDetailFuncView_viewForContentAtIndex(
        WyxCourseDetailFuncView&, std::uint64_t index) override {
        ++asked[index];
        auto label = std::make_shared<platform::Label>();
        label->setText("page " + std::to_string(index));
        return label;
    }
    std::map<std::uint64_t, int> asked;
};

class CourseTabsTest : public course::test::CoursePageFixture {
  protected:
    // The strip holds its delegate weakly, so the fixture's own pointer keeps the page giver
    // alive. It is set before mounting, in time for the delayed first selection.
    std::shared_ptr<WyxCourseDetailFuncView> strip(bool withPages = true) {
        auto made = std::make_shared<WyxCourseDetailFuncView>(
            std::vector<std::string>{"章节", "简介", "评论"});
        made->setFrame({0, 100, 375, 400});
        if (withPages) made->setDelegate(platform::WeakRef<WyxCourseDetailFuncViewDelegate>(pages));
        root->view()->addSubview(made);
        settle();
        return made;
    }
    std::shared_ptr<Pages> pages = std::make_shared<Pages>();
};

TEST_F(CourseTabsTest, TheFirstTabSelectsItselfAndEachPageIsAskedForOnce) {
    auto tabs = strip();
    // Only settle() has run, so no tab is selected yet: the index is the "none" value, 2^63 - 1,
    // and the line waits at x = 187.5 + 50 - 22 = 215.5.
    EXPECT_EQ(tabs->currentIndex(), WyxCourseDetailFuncView::kNoIndex);
    EXPECT_EQ(tabs->currentIndex(), 9223372036854775807u);
    EXPECT_EQ(tabs->lineView()->frame(), (platform::Rect{375 / 2.0 + 50 - 22, 41, 44, 1}));
    platform::RunLoop::main().runFor(0.1);
    settle();
    EXPECT_EQ(tabs->currentIndex(), 0u);
    EXPECT_EQ(pages->asked, (std::map<std::uint64_t, int>{{0, 1}}));
    // A page's view is tagged 50 plus its index, so tab 0 is 50 and tab 2 is 52.
    EXPECT_TRUE(tabs->scrollContainerView()->viewWithTag(50));

    ASSERT_TRUE(tap("评论"));
    advance();
    EXPECT_EQ(tabs->currentIndex(), 2u);
    // Three tabs share 375, so each is 125 wide and the third is centred at 250 + 62.5 = 312.5;
    // half the line's width of 44 comes off that.
    EXPECT_EQ(tabs->lineView()->frame(), (platform::Rect{312.5 - 22, 40, 44, 2}));
    EXPECT_EQ(tabs->scrollView()->contentOffset().x, 750);
    EXPECT_EQ(tabs->titleLabels()[2]->textColor(), platform::Color::colorWithWhite(0.129));
    EXPECT_EQ(tabs->titleLabels()[0]->textColor(), platform::Color::colorWithWhite(0.506));
    ASSERT_TRUE(tap("章节"));
    advance();
    ASSERT_TRUE(tap("章节"));  // selecting the selected tab again does nothing
    advance();
    // Index 1 is absent because jumping from tab 0 to tab 2 does not build the page between, and
    // returning to tab 0 reuses its page.
    EXPECT_EQ(pages->asked, (std::map<std::uint64_t, int>{{0, 1}, {2, 1}}));
    const auto page = tabs->scrollContainerView()->viewWithTag(52);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->frame().minX(), 750);
}

TEST_F(CourseTabsTest, ASwipeAtRestSelectsThePageItRestsOnRoundedDown) {
    auto tabs = strip();
    advance();
    auto& scroll = *tabs->scrollView();
    // 375 * 1.6 is 600, and 600 / 375 rounds down to page 1, so coming to rest also snaps the
    // offset back to 375.
    scroll.setContentOffset({375 * 1.6, 0});
    EXPECT_EQ(tabs->currentIndex(), 0u);  // still dragging: nothing changes
    tabs->scrollViewDidEndDecelerating(scroll);
    EXPECT_EQ(tabs->currentIndex(), 1u);
    EXPECT_EQ(scroll.contentOffset().x, 375);
    EXPECT_EQ(pages->asked[1], 1);
}

TEST_F(CourseTabsTest, WithoutAPageGiverTheTitlesStillSwitch) {
    auto tabs = strip(false);
    advance();
    ASSERT_TRUE(tap("简介"));
    advance();
    EXPECT_EQ(tabs->currentIndex(), 1u);
    EXPECT_TRUE(tabs->scrollContainerView()->subviews().empty());
}

TEST_F(CourseTabsTest, TheChapterListReportsOnlyAChangedRowAndNothingWhenEmpty) {
    auto list = platform::make<WyxCourseDetailDirectoryViewController>();
    std::vector<std::uint64_t> reported;
    list->setCourseSelectBlock([&](std::uint64_t index, const std::shared_ptr<KibCourseDetail>&) {
        reported.push_back(index);
    });
    // The same index is reported further down once rows exist, so this early call must not make
    // row 1 count as already picked.
    list->setSelectIndex(1);  // empty list
    EXPECT_TRUE(reported.empty());
    push(list);
    list->setDetailCourses(
        {videoItem(0, "r1"), documentItem(3, 0, "r2"),
         makeModel<KibCourseDetail>(nlohmann::json{{"name", "网页"}, {"type", 1}})});
    list->setSelectIndex(1);
    EXPECT_EQ(reported, (std::vector<std::uint64_t>{1}));
    list->tableView()->reloadData();
    advance();
    // Row 1 is already selected, so this tap adds nothing; only the tap on row 0 does, giving {1,
    // 0}.
    ASSERT_TRUE(tap("文档r2"));  // the picked row
    ASSERT_TRUE(tap("视频r1"));
    advance();
    EXPECT_EQ(reported, (std::vector<std::uint64_t>{1, 0}));
    EXPECT_EQ(list->selectIndex(), 0u);

    auto cells = list->tableView()->visibleCells();
    ASSERT_EQ(cells.size(), 3u);
    auto row = [&](std::size_t i) { return std::dynamic_pointer_cast<WyxCourseDicCell>(cells[i]); };
    EXPECT_EQ(row(0)->nameLabel()->textColor(), platform::Color::colorWithRed(0.937, 0.278, 0.278));
    EXPECT_EQ(row(1)->nameLabel()->textColor(), platform::Color::colorWithWhite(0.6));
    EXPECT_EQ(row(0)->iconView()->image()->name(), "course_icon_played");
    EXPECT_EQ(row(1)->iconView()->image()->name(), "course_icon_text");
    // The plain type 1 item gets no icon, unlike the video and document rows.
    EXPECT_FALSE(row(2)->iconView()->image());
    EXPECT_EQ(row(0)->iconView()->frame().minX(), 21);
    EXPECT_EQ(row(0)->frame().height(), 44);
}

}  // namespace
