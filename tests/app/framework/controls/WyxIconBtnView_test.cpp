/*
 * Drives an icon button built from its layout and checks how it looks, how it reports taps and how
 * it loads its icon. Tests that need it on screen get it from shown(), then call setTitle with a
 * title, an optional address, a tag and a callback. An address also installs a cache key rule on
 * the shared WebImageManager, so that rule outlives the call and reaches other users of the
 * loader.
 */
#include "app/framework/controls/WyxIconBtnView.h"

#include <gtest/gtest.h>

#include "ControlsPage.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Layer.h"
#include "platform/ui/WebImageManager.h"

using namespace platform;

namespace {

class WyxIconBtnViewTest : public ControlsPageTest {
  protected:
    void SetUp() override {
        ControlsPageTest::SetUp();
        Image::registerNamedImage(WyxIconBtnView::kPlaceholder, {50, 50});
    }
    std::shared_ptr<WyxIconBtnView> shown() {
        auto view = WyxIconBtnView::loadFromLayout();
        view->setFrame({20, 100, 80, 90});
        page->view()->addSubview(view);
        return view;
    }
};

// A corner radius of half the width makes a circle only together with masksToBounds, which clips
// the picture to it.
TEST_F(WyxIconBtnViewTest, TheLayoutWakesWithARoundIcon) {
    auto view = WyxIconBtnView::loadFromLayout();
    ASSERT_NE(view, nullptr);
    auto icon = view->iconImageView();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(view->titleLabel(), nullptr);
    EXPECT_EQ(icon->layer().cornerRadius(), icon->frame().width() / 2);
    EXPECT_TRUE(icon->layer().masksToBounds());
    EXPECT_EQ(icon->backgroundColor(), Color::lightGrayColor());
}

TEST_F(WyxIconBtnViewTest, ATapReportsTheTag) {
    auto view = shown();
    std::vector<long> tags;
    view->setTitle("摄影圈", std::nullopt, 42, [&](long tag) { tags.push_back(tag); });
    EXPECT_EQ(driver.screen(), "\"摄影圈\"\n");
    ASSERT_TRUE(driver.tapView(view));
    ASSERT_TRUE(driver.tap("摄影圈"));
    EXPECT_EQ(tags, (std::vector<long>{42, 42}));
    // A second setTitle replaces the tag and the callback together. With a null callback the tap
    // still lands but reports nothing, so the count stays at 2.
    view->setTitle("读书会", std::nullopt, 7, nullptr);
    EXPECT_TRUE(driver.tapView(view));
    EXPECT_EQ(tags.size(), 2u);
}

TEST_F(WyxIconBtnViewTest, AnAddressSetsTheCacheKeyRuleAndLoadsOverThePlaceholder) {
    auto& loader = WebImageManager::sharedManager();
    // A different rule goes in first, so the test can tell that no address leaves it alone and
    // that an address replaces it.
    loader.setCacheKeyFilter([](const std::string&) { return std::string("earlier rule"); });
    auto view = shown();
    view->setTitle("摄影圈", std::nullopt, 1, nullptr);
    EXPECT_EQ(loader.cacheKeyForURL("http://x/a.png"), "earlier rule");
    EXPECT_EQ(view->iconImageView()->image(), nullptr);

    const std::string url = "http://127.0.0.1:9/circle/icon_000123.png";
    view->setTitle("摄影圈", url, 1, nullptr);
    EXPECT_EQ(loader.cacheKeyForURL(url), "icon_000123.png");
    EXPECT_EQ(ImageView_WebCache::imageURL(*view->iconImageView()), url);
    ASSERT_NE(view->iconImageView()->image(), nullptr);
    EXPECT_EQ(view->iconImageView()->image()->name(), WyxIconBtnView::kPlaceholder);
}

// The limit counts characters, not bytes: the last address keeps eleven Chinese characters plus
// ".png", which is 15 characters but 37 bytes in UTF-8. Shorter addresses come back whole.
TEST_F(WyxIconBtnViewTest, TheKeyIsTheLastFifteenCharacters) {
    struct Case {
        const char* url;
        const char* key;
    };
    const Case cases[] = {
        {"http://img.example/circle/9876543210abcde.jpg", "543210abcde.jpg"},
        {"http://a/123456789012345", "123456789012345"},
        {"short/a.png", "short/a.png"},
        {"", ""},
        {"http://img/圈子图标一二三四五六七八九十.png", "标一二三四五六七八九十.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(WyxIconBtnView::cacheKeyForIconURL(c.url), c.key);
}

}  // namespace
