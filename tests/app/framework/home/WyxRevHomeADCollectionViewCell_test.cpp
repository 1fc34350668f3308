/*
 * Checks a banner cell through its whole picture cycle: the empty picture at first, the
 * placeholder once an address is set, the loaded picture after settle(), and the empty picture
 * again on reuse. setIconURL starts the load and installs the cache key rule on the shared loader,
 * while settle() lets outstanding work finish, so checks placed before and after it see different
 * pictures.
 */
#include "app/framework/home/WyxRevHomeADCollectionViewCell.h"

#include <gtest/gtest.h>

#include "app/support/GatewayFixture.h"
#include "demo/resource/ResourceProxySite.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/WebImageManager.h"

namespace gateway::test {
namespace {

using Cell = WyxRevHomeADCollectionViewCell;

// The cell against the demo's resource proxy, which serves real picture files on loopback.
class WyxRevHomeADCollectionViewCellTest : public GatewayFixture {
  protected:
    // The demo starts before any test asks its resource proxy for an address. The two named
    // pictures are registered before the cell is built, because a new cell already shows one of
    // them.
    void SetUp() override {
        GatewayFixture::SetUp();
        startDemo();
        platform::Image::registerNamedImage(Cell::kEmptyImage, {375, 128});
        platform::Image::registerNamedImage(Cell::kPlaceholder, {100, 100});
        cell = std::make_shared<Cell>(platform::Rect(0, 0, 375, 128));
    }

    std::string shownName() const {
        const auto& image = cell->imageView()->image();
        return image ? image->name() : std::string("(none)");
    }

    std::shared_ptr<Cell> cell;
};

TEST_F(WyxRevHomeADCollectionViewCellTest, BeforeAPictureTheItemShowsTheEmptyPictureFilled) {
    // The picture's frame is compared with the content view's bounds, so layout has to run first.
    cell->layoutIfNeeded();
    auto view = cell->imageView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(shownName(), Cell::kEmptyImage);
    EXPECT_EQ(view->frame(), cell->contentView()->bounds());
    EXPECT_EQ(view->contentMode(), platform::ContentMode::ScaleAspectFill);
    EXPECT_TRUE(view->clipsToBounds());
    EXPECT_EQ(view->backgroundColor(), platform::Color::colorWithRed(0.937, 0.937, 0.957));
}

TEST_F(WyxRevHomeADCollectionViewCellTest, APictureLoadsUnderTheLastFifteenCharactersKey) {
    auto& loader = platform::WebImageManager::sharedManager();
    loader.setCacheKeyFilter([](const std::string&) { return std::string("another part's"); });
    const std::string url = demo().resourceProxy().downloadUrl("photo.png");

    cell->setIconURL(url);
    // The rule set above must have been replaced: the key is now the last 15 characters, here
    // "/file/photo.png".
    EXPECT_EQ(loader.cacheKeyForURL(url), url.substr(url.size() - 15));
    EXPECT_EQ(shownName(), Cell::kPlaceholder) << "the placeholder while it loads";
    EXPECT_EQ(platform::ImageView_WebCache::imageURL(*cell->imageView()), url);
    settle();
    const auto& image = cell->imageView()->image();
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image->name(), Cell::kPlaceholder);
    EXPECT_EQ(image->pixelSize(), platform::Size(4, 4)) << "the demo's 4 × 4 picture";
    ASSERT_FALSE(loader.loadKeys().empty());
    EXPECT_EQ(loader.loadKeys().back(), "/file/photo.png");
}

// A missing file, a file that is no picture, a refused connection and an empty address all end the
// same way. One cell serves the four cases in turn.
TEST_F(WyxRevHomeADCollectionViewCellTest, APictureThatDoesNotLoadLeavesThePlaceholder) {
    struct Case {
        const char* what;
        std::string url;
    };
    const Case cases[] = {
        {"no such file", demo().resourceProxy().downloadUrl("no-such-banner.png")},
        {"not a picture", demo().resourceProxy().downloadUrl("plan.pdf")},
        {"nobody listening", "http://127.0.0.1:9/banner/b1.png"},
        {"no address", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cell->setIconURL(c.url);
        settle();
        EXPECT_EQ(shownName(), Cell::kPlaceholder);
    }
}

TEST_F(WyxRevHomeADCollectionViewCellTest, AReusedCellDropsItsPictureAndItsLoad) {
    cell->setIconURL(demo().resourceProxy().downloadUrl("photo.png"));
    // There is no settle() between the two calls, so the load is still pending when the cell is
    // reused. The settle() that follows gives it every chance to arrive late, and neither the
    // picture nor the address may come back.
    cell->prepareForReuse();
    settle();
    EXPECT_EQ(shownName(), Cell::kEmptyImage) << "the load that was under way lands nowhere";
    EXPECT_EQ(platform::ImageView_WebCache::imageURL(*cell->imageView()), "");
}

}  // namespace
}  // namespace gateway::test
