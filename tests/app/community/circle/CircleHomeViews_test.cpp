// The circle home's views: the carousel on the virtual clock, the icon grid, the pinned-topic
// row and the header.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/community/circle/views/WyxCircleADCell.h"
#include "app/community/circle/views/WyxCircleIconCell.h"
#include "app/community/circle/views/WyxCircleTableHeaderView.h"
#include "app/community/circle/views/WyxCircleTopCell.h"
#include "app/community/model/WyxCircleHomeModel.h"
#include "app/community/model/WyxCircleTopModel.h"
#include "app/framework/controls/WyxIconBtnView.h"
#include "app/framework/controls/WyxTriangleView.h"
#include "app/gateway/model/KibJsonObject.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/WebImageManager.h"
#include "platform/ui/Window.h"

namespace {

using json = nlohmann::json;

WyxCircleADCell::Items ads(int count) {
    WyxCircleADCell::Items items;
    for (int i = 0; i < count; ++i)
        items.push_back(makeModel<WyxCircleHomeModel>(
            json{{"title", "广告" + std::to_string(i)}, {"iconUrl", ""}}));
    return items;
}

// Holds the window for the views under test. Time moves only through loop().runFor, so the waits
// in the tests are exact and cost no real time.
class CircleHomeViewsTest : public platform::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<platform::Window>();
        window->makeKeyAndVisible();
    }
    // The frame is set before the list because shownItem divides by the strip's width. The 0.05
    // seconds run here count towards the first interval, so a test starts that much after the
    // carousel did.
    std::shared_ptr<WyxCircleADCell> carousel(int count) {
        auto cell = platform::make<WyxCircleADCell>();
        cell->setFrame(platform::Rect(0, 0, 375, WyxCircleADCell::kHeight));
        window->addSubview(cell);
        cell->setAdList(ads(count));
        loop().runFor(0.05);
        return cell;
    }
    // Adding 0.5 before the cast rounds to the nearest item. With a strip 375 wide, an offset of
    // 740 gives 1.97 + 0.5, which is cut to 2, so an unfinished scroll counts as the item it is
    // closest to.
    static long shownItem(WyxCircleADCell& cell) {
        const auto strip = cell.collectionView();
        return static_cast<long>(strip->contentOffset().x / strip->frame().width() + 0.5);
    }
    std::shared_ptr<platform::Window> window;
};

TEST_F(CircleHomeViewsTest, TheCarouselStepsEveryThreeSecondsAndJumpsBackToTheFirst) {
    auto cell = carousel(3);
    ASSERT_NE(cell->timer(), nullptr);
    EXPECT_EQ(cell->pageControl()->numberOfPages(), 3);
    EXPECT_EQ(shownItem(*cell), 0);
    // With the 0.05 from setup the clock stands at 2.95, just short of the first step. The next
    // run passes 3 seconds, and the 0.5 after it lets the scroll animation end before the item is
    // read.
    loop().runFor(2.9);
    EXPECT_EQ(shownItem(*cell), 0);
    loop().runFor(0.2);
    loop().runFor(0.5);
    EXPECT_EQ(shownItem(*cell), 1);
    EXPECT_EQ(cell->pageControl()->currentPage(), 1);
    // The clock goes from 3.65 to 6.65. Steps of exactly 3 seconds keep each later check about
    // 0.65 after a step, clear of the animation.
    loop().runFor(3.0);
    EXPECT_EQ(shownItem(*cell), 2);
    // From the last one back to the first, at once.
    loop().runFor(3.0);
    EXPECT_EQ(shownItem(*cell), 0);
    EXPECT_EQ(cell->pageControl()->currentPage(), 0);
    loop().runFor(3.0);
    EXPECT_EQ(shownItem(*cell), 1);
}

TEST_F(CircleHomeViewsTest, ADragStopsTheCarouselUntilTheStripComesToRest) {
    auto cell = carousel(3);
    platform::Driver driver;
    driver.drag(cell->collectionView(), {40, 0});
    // The timer is dropped and not just paused while the strip is held. The 7 seconds that follow
    // would otherwise hold two steps.
    EXPECT_EQ(cell->timer(), nullptr);
    loop().runFor(7.0);
    driver.endDrag(cell->collectionView(), {-800, 0});
    // The interval starts afresh once the strip is at rest.
    for (int i = 0; i < 40 && !cell->timer(); ++i) loop().runFor(0.05);
    // The loop above looks every 0.05 seconds, for 2 seconds at most, and stops as soon as there
    // is a timer. The new interval is thus at most 0.05 old here, so 2.9 more seconds cannot reach
    // the step.
    ASSERT_NE(cell->timer(), nullptr);
    const long rested = shownItem(*cell);
    loop().runFor(2.9);
    EXPECT_EQ(shownItem(*cell), rested);
    loop().runFor(0.6);
    // Only a change is expected, not the next number, because a strip that came to rest on the
    // last item goes back to the first.
    EXPECT_NE(shownItem(*cell), rested);
}

TEST_F(CircleHomeViewsTest, OneAdvertisementStaysAndShowsOneDot) {
    auto cell = carousel(1);
    EXPECT_EQ(cell->pageControl()->numberOfPages(), 1);
    EXPECT_FALSE(cell->pageControl()->hidesForSinglePage());
    // More than two intervals pass, so a step that moved a single item would show.
    loop().runFor(6.5);
    EXPECT_EQ(shownItem(*cell), 0);
    // Without advertisements a step does nothing.
    cell->setAdList({});
    // Called directly, since with an empty list there is no item index to go to and the step has
    // to return early.
    cell->nextPage();
    EXPECT_EQ(shownItem(*cell), 0);
}

TEST_F(CircleHomeViewsTest, FiveIconsTakeTwoRowsAndTwoHideTheOthers) {
    auto cell = platform::make<WyxCircleIconCell>();
    std::vector<long> tapped;
    // The block refers to the local vector, so it must not be called after this test has ended.
    cell->setTapBlock([&](long index) { tapped.push_back(index); });
    cell->setPopularizeList(ads(5));
    ASSERT_EQ(cell->iconViews().size(), 5u);
    // Icons are 80 × 94 and stand four to a row: index 3 lies at 3 × 80 = 240, and index 4 wraps
    // to the start of the second row.
    EXPECT_EQ(cell->iconViews()[3]->frame(), platform::Rect(240, 0, 80, 94));
    EXPECT_EQ(cell->iconViews()[4]->frame(), platform::Rect(0, 94, 80, 94));
    // The height is the number of rows, rounded up, times 94. Five icons need two rows, nine need
    // three, and none gives zero.
    EXPECT_EQ(WyxCircleIconCell::heightForCount(5), 188);
    EXPECT_EQ(WyxCircleIconCell::heightForCount(9), 282);
    EXPECT_EQ(WyxCircleIconCell::heightForCount(0), 0);
    cell->iconViews()[4]->tapped();
    EXPECT_EQ(tapped, std::vector<long>{4});

    // A shorter list hides the surplus icon views and a longer one shows them again. The vector
    // never shrinks here, so its size is not the number of icons on display.
    cell->setPopularizeList(ads(2));
    ASSERT_EQ(cell->iconViews().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(cell->iconViews()[i]->isHidden(), i >= 2) << i;
    cell->setPopularizeList(ads(4));
    EXPECT_FALSE(cell->iconViews()[3]->isHidden());
    EXPECT_TRUE(cell->iconViews()[4]->isHidden());
}

TEST_F(CircleHomeViewsTest, APinnedRowShowsItsContentWithoutATitleAndNoDateForTimeZero) {
    const auto cells = platform::Nib::loadNibNamed(WyxCircleTopCell::kClassName, nullptr);
    ASSERT_FALSE(cells.empty());
    auto cell = std::dynamic_pointer_cast<WyxCircleTopCell>(cells.front());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->line()->frame().height(), 0.5);
    // A row without a title puts the content in the title label, and a time of 0 hides the date,
    // which would otherwise read as a day in 1970.
    cell->setModel(makeModel<WyxCircleTopModel>(
        json{{"topicTitle", ""}, {"topicContent", "只有内容"}, {"createdTime", 0}}));
    EXPECT_EQ(cell->titleLabel()->text(), "只有内容");
    EXPECT_TRUE(cell->timeLabel()->isHidden());
    EXPECT_FALSE(cell->line()->isHidden());
    // The model's time is in milliseconds and the formatter takes seconds, hence the division
    // below. Formatting the expected text with the same class keeps the test independent of the
    // time zone.
    const long long created = 1765760400000;
    // Filling the same cell again also checks that the time label hidden by the former model comes
    // back.
    cell->setModel(makeModel<WyxCircleTopModel>(
        json{{"topicTitle", "标题"}, {"topicContent", "内容"}, {"createdTime", created}}));
    EXPECT_EQ(cell->titleLabel()->text(), "标题");
    EXPECT_FALSE(cell->timeLabel()->isHidden());
    EXPECT_EQ(cell->timeLabel()->text(),
              platform::DateFormatter("MM-dd").stringFromDate(created / 1000));
    cell->shouldHideBottomLineView(true);
    EXPECT_TRUE(cell->line()->isHidden());
}

TEST_F(CircleHomeViewsTest, TheHeaderShowsTheThemedBackgroundOnlyForTheThemedCircle) {
    // The three names are registered before the header is made, so that the lookups on both sides
    // of the comparisons below find an image.
    platform::Image::registerNamedImage(WyxCircleTableHeaderView::kThemedImage, {375, 94});
    platform::Image::registerNamedImage(WyxCircleTableHeaderView::kBackgroundImage, {375, 94});
    platform::Image::registerNamedImage(WyxCircleTableHeaderView::kPlaceholderImage, {60, 60});
    auto header = WyxCircleTableHeaderView::viewFromXIB();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->bgImageView()->isHidden());
    EXPECT_TRUE(header->triangleView()->isHidden());
    // The third and fourth arguments are the topic and follower counts, shown as text in the info
    // label. The last one, the circle's id, decides on the themed background.
    header->setImageURL("", "心愿墙", "0", "66", "团委", WyxCircleTableHeaderView::kThemedCircleId);
    EXPECT_FALSE(header->bgImageView()->isHidden());
    EXPECT_EQ(header->bgImageView()->image(),
              platform::Image::imageNamed(WyxCircleTableHeaderView::kThemedImage));
    EXPECT_EQ(header->imageView()->image(),
              platform::Image::imageNamed(WyxCircleTableHeaderView::kPlaceholderImage));
    EXPECT_EQ(header->infoLabel()->text(), "话题0 关注66");
    EXPECT_EQ(header->orgLabel()->text(), "团委");
    EXPECT_EQ(header->backgroundColor(), platform::Color::redColor());
    // An icon from an address loads under the circle pictures' key rule, set again right then.
    auto& loader = platform::WebImageManager::sharedManager();
    // Any rule left by earlier code is cleared first, so the key checked below can only come from
    // the rule that setImageURL sets.
    loader.setCacheKeyFilter(nullptr);
    header->setImageURL("http://127.0.0.1:9/pictures/circle-icon-0001.png", "新任干部培训班", "45",
                        "50", "", "c1001");
    // The key is the last fifteen characters of the address, which is why it starts in the middle
    // of a word. Pictures whose addresses end alike would share a cache entry.
    EXPECT_EQ(loader.cacheKeyForURL("http://127.0.0.1:9/pictures/circle-icon-0001.png"),
              "e-icon-0001.png");
    EXPECT_EQ(header->bgImageView()->image(),
              platform::Image::imageNamed(WyxCircleTableHeaderView::kBackgroundImage));
    // The second fill must clear the organisation shown by the first.
    EXPECT_EQ(header->orgLabel()->text(), "");
}

}  // namespace
