/*
 * Puts the row of social buttons, the share sheet and the head icon on screen and checks their
 * titles, frames, pictures and reports. One listener serves all three and keeps their callbacks in
 * separate fields. The touch tests work in window points, so the expected item follows from the
 * bar's place at x 0 and y 100 and from its style. Sliding and loading need the run loop to turn
 * before their results can be read.
 */
#include "app/composer/social/KibSocialView.h"

#include <gtest/gtest.h>

#include "ComposerViewPage.h"
#include "app/composer/social/KibHeadIcon.h"
#include "app/composer/social/KibShareView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Layer.h"
#include "platform/ui/WebImageManager.h"

namespace {

using platform::make;

// The lists keep every call in order, so a report sent twice shows up as an extra entry.
struct SocialViewListener : KibSocialViewDelegate, KibShareViewDelegate, KibHeadIconDelegate {
    void socialViewClickedAtIndex(long long index) override { clicked.push_back(index); }
    void shareViewClickAtIndex(long long index) override { shared.push_back(index); }
    void headIconClicked() override { ++heads; }
    std::vector<long long> clicked;
    std::vector<long long> shared;
    int heads = 0;
};

class KibSocialViewTest : public ComposerViewPageTest {
  protected:
    // The default width divides evenly: three items of 100 in style 1, two of 150 in style 0.
    std::shared_ptr<KibSocialView> bar(int style, double width = 300) {
        return shown(make<KibSocialView>(platform::Rect{0, 100, width, 34}, style,
                                         platform::WeakRef<KibSocialViewDelegate>(listener)));
    }
    std::string label(const KibSocialView& view, std::size_t item) {
        // Using at() makes a missing item end the test with an exception instead of a read past
        // the end.
        return view.titleLabels().at(item)->text();
    }
    std::shared_ptr<SocialViewListener> listener = std::make_shared<SocialViewListener>();
};

TEST_F(KibSocialViewTest, TitlesComeFromTheStateAndTheCountWhateverTheOrder) {
    auto view = bar(1);
    ASSERT_EQ(view->numberOfItems(), 3u);
    EXPECT_EQ(label(*view, 0), "赞");
    EXPECT_EQ(label(*view, 2), "收藏");

    view->setIsPraised(true);
    view->setPraiseCount(12);
    // The title is built from two parts: the flag picks the word, and the count follows in
    // brackets.
    EXPECT_EQ(label(*view, 0), "已赞(12)");
    EXPECT_EQ(view->iconImgViews()[0]->image()->name(), "tag_praise_press");
    // A second count replaces the first; it is never added to the text shown.
    view->setIsPraised(true);
    // The count comes as text this time and must read the same as a number.
    view->setPraiseCount("13");
    EXPECT_EQ(label(*view, 0), "已赞(13)");
    // The state given after the count keeps the count.
    view->setIsPraised(false);
    EXPECT_EQ(label(*view, 0), "赞(13)");
    EXPECT_EQ(view->iconImgViews()[0]->image()->name(), "tag_praise_normal");
    view->setPraiseCount(0);
    // A count of zero drops the brackets altogether, so "赞(0)" is never expected.
    EXPECT_EQ(label(*view, 0), "赞");

    // Null and text that is not a number both read as no count. The 5 set between them makes sure
    // that "none" clears an earlier value and does not just leave an empty one.
    view->setCommentCount(nullptr);
    EXPECT_EQ(label(*view, 1), "评论");
    view->setCommentCount(5);
    EXPECT_EQ(label(*view, 1), "评论(5)");
    view->setCommentCount("none");
    EXPECT_EQ(label(*view, 1), "评论");

    view->setIsCollected(true);
    view->setCollectCount(2);
    EXPECT_EQ(label(*view, 2), "已收藏(2)");
    EXPECT_EQ(view->iconImgViews()[2]->image()->name(), "tag_collect_press");
}

TEST_F(KibSocialViewTest, StylesGiveTheirItemsAndStyleZeroIgnoresCollecting) {
    auto plain = bar(0);
    EXPECT_EQ(plain->numberOfItems(), 2u);
    plain->setIsCollected(true);
    plain->setCollectCount(9);
    // Style 0 has no item for collecting, and its setters must drop the values too, not merely
    // leave them undrawn.
    EXPECT_FALSE(plain->isCollected());
    EXPECT_EQ(plain->collectCount(), 0);
    // A style without a layout gives an empty bar.
    EXPECT_EQ(bar(7)->numberOfItems(), 0u);

    auto three = bar(1);
    // Item i is w wide at w·i; its icon and label sit by the third of the item.
    const auto& icon = three->iconImgViews()[2];
    // The icon ends at a third of the item: 33.33 - 15 = 18.33. It is centred in the height of 34,
    // with its top at 17 - 7.5 = 9.5.
    EXPECT_EQ(icon->frame(), (platform::Rect{100.0 / 3 - 15, 17 - 7.5, 15, 15}));
    // The third item starts at 2 · 100 = 200. The icon's frame is relative to this item and not to
    // the bar.
    EXPECT_EQ(icon->superview()->frame(), (platform::Rect{200, 0, 100, 34}));
    EXPECT_EQ(three->titleLabels()[2]->frame(), (platform::Rect{100.0 / 3 + 2, 0, 100 / 1.5, 34}));
}

TEST_F(KibSocialViewTest, ATouchEndingOverTheBarReportsTheItemUnderIt) {
    struct Case {
        int style;
        platform::Point down, up;
        std::vector<long long> reported;
    };
    // The same point gives different items: x 250 is item 2 when items are 100 wide, but item 1
    // when they are 150 wide. The bar covers y 100 to 134, so lifting at 300 is below it and
    // lifting at 90 is above it.
    const Case cases[] = {
        {1, {250, 110}, {250, 110}, {2}},
        {0, {250, 110}, {250, 110}, {1}},
        {1, {10, 110}, {10, 110}, {0}},
        // Slid off the bar before lifting: below it, or past its right end.
        {1, {250, 110}, {250, 300}, {}},
        {1, {250, 110}, {350, 110}, {}},
        {0, {20, 110}, {20, 90}, {}},
    };
    for (const auto& c : cases) {
        auto view = bar(c.style);
        // All cases share one listener, so the reports of the case before must go first.
        listener->clicked.clear();
        ASSERT_TRUE(driver.touchDownAt(c.down));
        if (c.up != c.down) ASSERT_TRUE(driver.touchMove(c.up));
        ASSERT_TRUE(driver.touchUp());
        EXPECT_EQ(listener->clicked, c.reported)
            << "style " << c.style << " up at " << c.up.x << "," << c.up.y;
        // Each bar gets the same frame, so one left standing would lie under the touches of the
        // next case.
        view->removeFromSuperview();
    }
}

TEST_F(KibSocialViewTest, TheShareSheetSlidesUpOnTheKeyWindowAndReportsThePressedButton) {
    // Titles and icons pair up by position, and that position is the index reported: "珂文" is
    // third, so it reports 2.
    const std::vector<std::string> titles = {"微信", "朋友圈", "珂文", "珂文朋友圈"};
    const std::vector<std::string> icons = {"share_wx", "share_wx_f", "share_corvin",
                                            "share_corvin_f"};
    auto sheet =
        make<KibShareView>(titles, icons, platform::WeakRef<KibShareViewDelegate>(listener));
    sheet->show();
    loop().runFor(1);
    // The sheet is shown without being given a parent and must find the key window by itself.
    ASSERT_EQ(sheet->superview().get(), window.get());
    const double height = sheet->bounds().size.height;
    // The panel keeps 10 points free at the left and at the bottom: its top is 150 above the lower
    // edge and it is 140 high.
    EXPECT_EQ(sheet->shareView()->frame(), (platform::Rect{10, height - 150, 355, 140}));
    EXPECT_EQ(sheet->alpha(), 1);
    EXPECT_EQ(sheet->buttons().at(2)->frame(), (platform::Rect{355.0 / 4 * 2, 0, 355.0 / 4, 90}));

    ASSERT_TRUE(driver.tap("珂文"));
    // Read before the loop turns again, so the report comes with the press and does not wait for
    // the sheet to slide away.
    EXPECT_EQ(listener->shared, (std::vector<long long>{2}));
    loop().runFor(1);
    EXPECT_FALSE(sheet->superview());

    // A tap on the dimmed layer hides it, and nobody is told.
    auto again =
        make<KibShareView>(titles, icons, platform::WeakRef<KibShareViewDelegate>(listener));
    again->show();
    loop().runFor(1);
    // This point is well above the panel, so the touch meets the dimmed layer.
    ASSERT_TRUE(driver.tapAt({100, 100}));
    loop().runFor(1);
    EXPECT_FALSE(again->superview());
    // So does its cancel button.
    auto third =
        make<KibShareView>(titles, icons, platform::WeakRef<KibShareViewDelegate>(listener));
    third->show();
    loop().runFor(1);
    ASSERT_TRUE(driver.tap(KibShareView::kCancelTitle));
    loop().runFor(1);
    EXPECT_FALSE(third->superview());
    // The single entry is still the press on "珂文" from the first sheet.
    EXPECT_EQ(listener->shared.size(), 1u);
}

TEST_F(KibSocialViewTest, TheHeadIconReportsTheTouchAsTheFingerComesDown) {
    auto icon = shown(make<KibHeadIcon>(platform::Rect{20, 200, 40, 40}));
    icon->setDelegate(platform::WeakRef<KibHeadIconDelegate>(listener));
    ASSERT_TRUE(driver.touchDown(icon));
    EXPECT_EQ(listener->heads, 1);
    ASSERT_TRUE(driver.touchUp());
    // Lifting the finger must not add a second report.
    EXPECT_EQ(listener->heads, 1);
    // A radius of 20 is half the side of 40, which makes a circle. Without clipping, the picture's
    // corners would still show.
    EXPECT_EQ(icon->iconImgView()->layer().cornerRadius(), 20);
    EXPECT_TRUE(icon->iconImgView()->clipsToBounds());
}

TEST_F(KibSocialViewTest, AnAvatarLoadsUnderItsOwnAddressAndKeepsThePlaceholderWhenItFails) {
    auto& loader = platform::WebImageManager::sharedManager();
    // The manager is shared, so a filter set elsewhere reaches this load too. Left in place, this
    // one would file each avatar under the same key.
    loader.setCacheKeyFilter([](const std::string&) { return std::string("someone else's"); });
    auto icon = shown(make<KibHeadIcon>(platform::Rect{20, 200, 40, 40}, "not an address"));
    // The load has to run to its failure first; checked earlier, the placeholder would prove
    // nothing about a failed load.
    loop().runUntilIdle();
    EXPECT_FALSE(loader.cacheKeyFilter());
    ASSERT_TRUE(icon->iconImgView()->image());
    EXPECT_EQ(icon->iconImgView()->image()->name(), KibHeadIcon::kPlaceholderImage);
}

}  // namespace
