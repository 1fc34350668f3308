/*
 * Checks an endless banner strip that repeats its pictures over many items, steps on by timer and
 * keeps its page dots in line. setPhotos reloads the strip, returns it to item 0 and starts a
 * fresh three-second timer; with two or more pictures, each tick moves one item on. A drag drops
 * the timer, and it comes back only once the strip is at rest. Item numbers map to pictures by
 * remainder, which the taps, dots and addresses all follow. The tests move time through the loop,
 * so the 2.9 and 0.1 second runs bracket a tick exactly.
 */
#include "app/framework/home/WyxRevHomeADView.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BannerPage.h"
#include "app/framework/model/WyxRevHomeBannerMode.h"
#include "app/gateway/model/KeyValueModel.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/PageControl.h"

using platform::IndexPath;

namespace {

constexpr double kWidth = 375;
constexpr double kHeight = 128;

// Nothing listens on the discard port: the pictures never come and the placeholders stay.
std::string pictureURL(long i) {
    return "http://127.0.0.1:9/banner/picture-" + std::to_string(i) + ".png";
}

// Puts an empty banner on the page and gives the tests short ways to read it. The helpers go
// through the banner member, so a test that swaps in another banner must assign it there.
class WyxRevHomeADViewTest : public BannerPageTest {
  protected:
    void SetUp() override {
        BannerPageTest::SetUp();
        banner = std::make_shared<WyxRevHomeADView>();
        banner->setFrame({0, 64, kWidth, kHeight});
        page->view()->addSubview(banner);
        loop().runUntilIdle();
    }

    static WyxRevHomeADView::Photos photos(long count) {
        WyxRevHomeADView::Photos list;
        for (long i = 0; i < count; ++i) {
            // The index is part of the address, so the address found in a cell tells which picture
            // it shows.
            list.push_back(makeModel<WyxRevHomeBannerMode>(
                {{"imgUrl", pictureURL(i)}, {"linkUrl", "kib://banner/" + std::to_string(i)}}));
        }
        return list;
    }

    std::shared_ptr<platform::CollectionView> strip() const { return banner->collectionView(); }
    long dotsPage() const { return banner->pageControl()->currentPage(); }
    long itemCount() const { return strip()->numberOfItemsInSection(0); }
    // The one item in sight, checked against the content offset; -1 when not exactly one.
    long shownItem() const {
        const auto shown = strip()->indexPathsForVisibleItems();
        // Between two pages both neighbours are in sight, and an empty strip has none; either
        // gives -1.
        if (shown.size() != 1) return -1;
        // Items are one strip wide, so item 3 rests at 3 * 375 = 1125.
        EXPECT_EQ(strip()->contentOffset().x, shown[0].row * kWidth);
        return shown[0].row;
    }
    void showItem(long item) {
        strip()->scrollToItemAtIndexPath(IndexPath::indexPathForItem(item, 0),
                                         platform::CollectionViewScrollPosition::Left, false);
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_EQ(shownItem(), item);
    }
    std::string shownURL() const {
        auto cell = std::dynamic_pointer_cast<WyxRevHomeADCollectionViewCell>(
            strip()->cellForItemAtIndexPath({0, shownItem()}));
        // The cast gives null when there is no cell or it is of another type, and the text then
        // fails the comparison instead of crashing the test.
        return cell ? platform::ImageView_WebCache::imageURL(*cell->imageView()) : "(no cell)";
    }

    std::shared_ptr<WyxRevHomeADView> banner;
};

TEST_F(WyxRevHomeADViewTest, TheStripFillsTheBannerAndTheDotsSitAboveItsBottom) {
    banner->setPhotos(photos(3));
    loop().runUntilIdle();
    EXPECT_EQ(strip()->frame(), platform::Rect(0, 0, kWidth, kHeight));
    EXPECT_EQ(*strip()->frameForItemAtIndexPath({0, 1}), platform::Rect(kWidth, 0, kWidth, kHeight))
        << "one item fills the strip, with no space between items";
    EXPECT_TRUE(strip()->isPagingEnabled());
    auto dots = banner->pageControl();
    // The dots are 20 high and end 5 above the bottom edge, so they start at 128 - 5 - 20 = 103.
    EXPECT_EQ(dots->frame(), platform::Rect(0, kHeight - 5 - 20, kWidth, 20));
    EXPECT_FALSE(dots->isEnabled()) << "the dots do not react to taps";
    EXPECT_EQ(dots->numberOfPages(), 3);
    EXPECT_TRUE(dots->showsDots());
}

TEST_F(WyxRevHomeADViewTest, TheItemCountMultipliesTwoOrMorePicturesByAThousand) {
    struct Case {
        long pictures;
        long items;
        bool dots;
    };
    // Two pictures give 2 * 1000 items. A single picture is not repeated and shows no dots,
    // although the page control still counts one page.
    const Case cases[] = {{0, 0, false}, {1, 1, false}, {2, 2000, true}, {3, 3000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pictures);
        banner->setPhotos(photos(c.pictures));
        EXPECT_EQ(itemCount(), c.items);
        EXPECT_EQ(banner->pageControl()->numberOfPages(), c.pictures);
        EXPECT_EQ(banner->pageControl()->showsDots(), c.dots);
    }
}

TEST_F(WyxRevHomeADViewTest, ThreeSecondsAfterTheListArrivesTheStripStepsToTheNextItem) {
    // The list may come before the banner has its size.
    auto fresh = std::make_shared<WyxRevHomeADView>();
    // The pictures are set while the frame is still empty. The strip must catch up when it gets
    // its size, with item 0 in sight and the timer running.
    fresh->setPhotos(photos(3));
    fresh->setFrame({0, 64, kWidth, kHeight});
    banner->removeFromSuperview();
    page->view()->addSubview(fresh);
    banner = fresh;
    loop().runUntilIdle();
    EXPECT_EQ(itemCount(), 3000);
    EXPECT_EQ(shownItem(), 0);
    EXPECT_EQ(shownURL(), pictureURL(0));

    loop().runFor(2.9);
    EXPECT_EQ(shownItem(), 0) << "not before 3 seconds";
    EXPECT_EQ(dotsPage(), 0);
    loop().runFor(0.1);
    EXPECT_EQ(shownItem(), 1);
    EXPECT_EQ(shownURL(), pictureURL(1)) << "the second picture";
    EXPECT_EQ(dotsPage(), 1);

    // Six more seconds are two ticks, from item 1 to item 3. Since 3 % 3 = 0, the first picture
    // and the first dot are back while the strip keeps moving forward.
    loop().runFor(6);
    EXPECT_EQ(shownItem(), 3);
    EXPECT_EQ(shownURL(), pictureURL(0));
    EXPECT_EQ(dotsPage(), 0);
}

TEST_F(WyxRevHomeADViewTest, AnItemShowsAndReportsItsPictureAndTheDotsFollow) {
    std::vector<long> taps;
    banner->setPhotos(photos(3));
    banner->setSelectBlock([&](long index) { taps.push_back(index); });
    struct Case {
        long item;
        long picture;
    };
    // The picture is the item modulo 3: 4 gives 1, 1500 gives 0 and 2999 gives 2. The block
    // receives the picture's index, not the item's.
    const Case cases[] = {{4, 1}, {3, 0}, {0, 0}, {2, 2}, {1500, 0}, {2999, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        taps.clear();
        // The tap also brings the item into sight, which the checks on the shown item and the dots
        // rely on.
        ASSERT_TRUE(driver.tapItem(strip(), {0, c.item}));
        EXPECT_EQ(taps, (std::vector<long>{c.picture}));
        EXPECT_EQ(shownItem(), c.item);
        EXPECT_EQ(dotsPage(), c.picture);
        EXPECT_EQ(shownURL(), pictureURL(c.picture));
    }
    banner->setSelectBlock(nullptr);
    EXPECT_TRUE(driver.tapItem(strip(), {0, 4})) << "a tap with no listener does nothing";
}

TEST_F(WyxRevHomeADViewTest, FewerThanTwoPicturesNeverMove) {
    for (long count : {0L, 1L}) {
        SCOPED_TRACE(count);
        banner->setPhotos(photos(count));
        // The run covers ticks at 3, 6 and 9 seconds. The timer stays valid through them, so it is
        // the tick itself that leaves a strip of none or one where it is.
        loop().runFor(9.5);
        ASSERT_NE(banner->timer(), nullptr) << "the timer ticks on";
        EXPECT_TRUE(banner->timer()->isValid());
        EXPECT_EQ(strip()->contentOffset().x, 0);
        EXPECT_EQ(shownItem(), count == 0 ? -1 : 0);
        EXPECT_EQ(dotsPage(), 0);
    }
}

TEST_F(WyxRevHomeADViewTest, ADragStopsTheTimerAndTheStripStepsAgainAfterItSettles) {
    banner->setPhotos(photos(3));
    loop().runFor(2);
    // The drag begins two seconds into the interval. Had the timer survived, it would have fired
    // one second later, well inside the five seconds waited below.
    ASSERT_TRUE(driver.drag(strip(), {120, 0}));
    EXPECT_EQ(banner->timer(), nullptr);
    loop().runFor(5);
    EXPECT_EQ(strip()->contentOffset().x, 120) << "the finger holds the strip";

    ASSERT_TRUE(driver.endDrag(strip(), {300, 0}));
    EXPECT_EQ(shownItem(), 1) << "a flick rests on the next page";
    EXPECT_EQ(dotsPage(), 1);
    EXPECT_EQ(banner->timer(), nullptr) << "nothing until the strip has settled";
    // The new interval counts from the end of the deceleration, not from the finger's release, so
    // the next step comes a full three seconds after the strip settles.
    loop().runFor(platform::ScrollView::kDecelerationDuration);
    ASSERT_NE(banner->timer(), nullptr);
    loop().runFor(2.9);
    EXPECT_EQ(shownItem(), 1);
    loop().runFor(0.1);
    EXPECT_EQ(shownItem(), 2);
    EXPECT_EQ(dotsPage(), 2);
}

TEST_F(WyxRevHomeADViewTest, ADragReleasedAtRestStartsTheTimerAgainAtOnce) {
    banner->setPhotos(photos(3));
    loop().runFor(1);
    // The strip is dragged exactly one page and released without speed. No deceleration follows
    // whose end could restart the timer, so the release has to do it.
    ASSERT_TRUE(driver.drag(strip(), {kWidth, 0}));
    ASSERT_TRUE(driver.endDrag(strip()));
    ASSERT_FALSE(strip()->isDecelerating());
    EXPECT_EQ(shownItem(), 1);
    loop().runFor(2.9);
    EXPECT_EQ(shownItem(), 1);
    loop().runFor(0.1);
    EXPECT_EQ(shownItem(), 2);
}

TEST_F(WyxRevHomeADViewTest, ANewListStartsAgainFromTheFirstItemWithAFreshTimer) {
    banner->setPhotos(photos(3));
    // Item 57 is a multiple of 3, so the dots stay on the first page although the strip is far
    // from its start.
    showItem(57);
    EXPECT_EQ(dotsPage(), 0);
    loop().runFor(1.5);
    // Held weakly so the test does not keep the old timer alive. It counts as gone if it was
    // destroyed or merely invalidated.
    std::weak_ptr<platform::Timer> before = banner->timer();

    banner->setPhotos(photos(2));
    EXPECT_EQ(itemCount(), 2000);
    EXPECT_EQ(shownItem(), 0);
    EXPECT_EQ(dotsPage(), 0);
    EXPECT_TRUE(before.expired() || !before.lock()->isValid());
    // The old timer had 1.5 seconds left, so a surviving one would have stepped the strip within
    // this run.
    loop().runFor(2.9);
    EXPECT_EQ(shownItem(), 0) << "the old timer's moment passes without a step";
    loop().runFor(0.1);
    EXPECT_EQ(shownItem(), 1);
    EXPECT_EQ(dotsPage(), 1);
}

TEST_F(WyxRevHomeADViewTest, AtTheLastItemTheStripJumpsBackToTheSamePictureAndStepsOn) {
    struct Case {
        long pictures;
        long from;
        long to;
    };
    // From 2999 with three pictures the strip goes back to 2999 % 3 = 2, which shows the same
    // picture, and steps on to 3. From 2998 there is still an item ahead, so it simply moves to
    // 2999.
    const Case cases[] = {{3, 2998, 2999}, {3, 2999, 3}, {2, 1999, 2}, {7, 6999, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        banner->setPhotos(photos(c.pictures));
        showItem(c.from);
        loop().runFor(3);
        EXPECT_EQ(shownItem(), c.to);
        EXPECT_EQ(dotsPage(), c.to % c.pictures);
        EXPECT_EQ(shownURL(), pictureURL(c.to % c.pictures));
        loop().runFor(3);
        // The second tick shows that stepping goes on. The first case has now reached the end, so
        // it wraps: 2999 % 3 + 1 = 3. The others just add one, for example 3 to 4.
        EXPECT_EQ(shownItem(), c.to + 1 < itemCount() ? c.to + 1 : (c.to % c.pictures) + 1);
    }
}

TEST_F(WyxRevHomeADViewTest, TheTimerDoesNotKeepTheBannerAliveAndStopsWhenItIsGone) {
    banner->setPhotos(photos(3));
    std::weak_ptr<WyxRevHomeADView> watch = banner;
    std::weak_ptr<platform::Timer> timer = banner->timer();
    ASSERT_FALSE(timer.expired());
    // The page's view and the fixture both hold the banner. Once both let go the weak pointer must
    // expire, which it would not if the running timer owned the banner.
    banner->removeFromSuperview();
    banner.reset();
    EXPECT_TRUE(watch.expired());

    // The check comes after a full interval, which gives the timer time to fire once and stop if
    // it had outlived the banner. No timer may be left in the loop.
    loop().runFor(3);
    EXPECT_TRUE(timer.expired() || !timer.lock()->isValid());
    EXPECT_EQ(loop().pendingTimerCount(), 0u);
}

TEST_F(WyxRevHomeADViewTest, AnAddressThatIsNoTextLoadsNothingEvenInAReusedCell) {
    WyxRevHomeADView::Photos list = photos(1);
    // Null, a number and an array stand where a text address belongs. With the one good picture in
    // front, they become items 1 to 3.
    for (const nlohmann::json& address :
         {nlohmann::json(), nlohmann::json(42), nlohmann::json::array({"http://a/b.png"})}) {
        list.push_back(makeModel<WyxRevHomeBannerMode>({{"imgUrl", address}}));
    }
    banner->setPhotos(list);
    EXPECT_EQ(shownURL(), pictureURL(0));
    for (long item = 1; item < 4; ++item) {
        SCOPED_TRACE(item);
        showItem(item);
        auto cell = std::dynamic_pointer_cast<WyxRevHomeADCollectionViewCell>(
            strip()->cellForItemAtIndexPath({0, item}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(platform::ImageView_WebCache::imageURL(*cell->imageView()), "");
        // The empty picture, not the placeholder, shows that no load was begun: setting even an
        // empty address would have left the placeholder. It also shows that nothing of the cell's
        // earlier picture remains.
        EXPECT_EQ(imageName(*cell->imageView()), WyxRevHomeADCollectionViewCell::kEmptyImage);
    }
}

}  // namespace
