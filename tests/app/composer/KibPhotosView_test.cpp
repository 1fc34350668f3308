/*
 * Drives the photo strip and the single photo view on a test page: photos are added, removed and
 * touched, then frames, indexes, scroll offset and reported indexes are checked. The strip helper
 * builds a view 300 wide and 60 high, so five thumbnails of 60 fill one page and the sixth opens
 * the next. Touches come back through the listener the fixture owns, and the tests read its lists
 * afterwards. The last two tests use photo views without a strip, for the picture sources and the
 * load keys.
 */
#include "app/composer/photos/KibPhotosView.h"

#include <gtest/gtest.h>

#include "ComposerViewPage.h"
#include "app/composer/model/KibPhoto.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageRepresentation.h"
#include "platform/ui/WebImageManager.h"

namespace {

using platform::make;

// Reports from a strip and from a single photo view land in the same two lists, so a test that
// must know the source should connect only one of them.
struct PhotosViewListener : KibPhotosViewDelegate, KibPhotoViewDelegate {
    void photosViewTapedAtIndex(long long index) override { taps.push_back(index); }
    void photosViewLongPressedAtIndex(long long index) override { presses.push_back(index); }
    void photoViewTapedAtIndex(long long index) override { taps.push_back(index); }
    void photoViewLongPressedAtIndex(long long index) override { presses.push_back(index); }
    std::vector<long long> taps;
    std::vector<long long> presses;
};

class KibPhotosViewTest : public ComposerViewPageTest {
  protected:
    void SetUp() override {
        ComposerViewPageTest::SetUp();
        // Registered before each test body, because the named photos below all refer to this
        // picture.
        platform::Image::registerNamedImage("album_1", {60, 60});
    }
    std::shared_ptr<KibPhotosView> strip(int photos) {
        auto view = shown(make<KibPhotosView>(platform::Rect{0, 100, 300, 60}));
        // The strip gets a WeakRef, so the fixture's shared pointer has to keep the listener alive
        // for the whole test.
        view->setDelegate(platform::WeakRef<KibPhotosViewDelegate>(listener));
        for (int i = 0; i < photos; ++i) view->addPhoto(KibPhoto::initWithImageName("album_1"));
        loop().runFor(1);
        return view;
    }
    std::shared_ptr<PhotosViewListener> listener = std::make_shared<PhotosViewListener>();
};

TEST_F(KibPhotosViewTest, TheSixthPhotoStartsTheSecondPageAndTheStripScrollsThere) {
    auto view = strip(5);
    EXPECT_EQ(view->scrollView()->contentOffset().x, 0);
    view->addPhoto(KibPhoto::initWithImageName("album_1"));
    // Thumbnails run on along x: photo 5 stands at 5 · 60 = 300, the start of the second page, and
    // photo 4 at 240, the last place of the first.
    EXPECT_EQ(view->photoViews()[5]->frame(), (platform::Rect{300, 0, 60, 60}));
    EXPECT_EQ(view->photoViews()[4]->frame(), (platform::Rect{240, 0, 60, 60}));
    // Read without turning the run loop after the addition, so the offset must hold its end value
    // at once.
    EXPECT_EQ(view->scrollView()->contentOffset().x, 300);
    EXPECT_EQ(view->scrollView()->contentSize(), (platform::Size{600, 60}));
    EXPECT_EQ(view->photos()[5]->index(), 5);
}

TEST_F(KibPhotosViewTest, RemovingClosesTheGapAndRenumbers) {
    auto view = strip(7);
    // Taken at index 3 before the removal. The same object must turn up at index 2, so photos move
    // up and are not made again.
    const auto third = view->photos()[3];
    view->removePhotoAtIndex(2);
    ASSERT_EQ(view->photos().size(), 6u);
    EXPECT_EQ(view->photos()[2], third);
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(view->photos()[k]->index(), static_cast<long long>(k));
        EXPECT_EQ(view->photoViews()[k]->frame(), KibPhotosView::frameOfThumbnail(k));
    }
    // Six photos still need two pages, five and one, so the width stays 2 · 300.
    EXPECT_EQ(view->scrollView()->contentSize().width, 600);

    // Outside the strip: nothing changes.
    for (long long outside : {6LL, 7LL, -1LL}) view->removePhotoAtIndex(outside);
    // The last valid index is now 5, so 6 tests the edge itself, and -1 tests a value that would
    // turn huge as an unsigned index.
    EXPECT_EQ(view->photos().size(), 6u);

    // A tap on what is now photo 4 reports 4.
    view->scrollView()->setContentOffset({0, 0});
    ASSERT_TRUE(driver.tapView(view->photoViews()[4]));
    EXPECT_EQ(listener->taps, (std::vector<long long>{4}));
}

TEST_F(KibPhotosViewTest, TheStripIsFullAtNine) {
    auto view = strip(8);
    EXPECT_FALSE(view->isOverproof());
    view->addPhoto(KibPhoto::initWithImageName("album_1"));
    EXPECT_TRUE(view->isOverproof());
    view->removeAllPhotos();
    EXPECT_TRUE(view->photos().empty());
    // The flag follows the present number of photos and does not stay set once nine were reached.
    EXPECT_FALSE(view->isOverproof());
    // The content keeps its size until the next photo.
    EXPECT_EQ(view->scrollView()->contentSize().width, 600);
}

TEST_F(KibPhotosViewTest, ALongPressReportsOnceAsItBegins) {
    auto view = strip(3);
    ASSERT_TRUE(driver.longPressView(view->photoViews()[1]));
    // One entry shows that the later stages of the same press add no report, and the empty tap
    // list shows that lifting the finger does not count as a tap.
    EXPECT_EQ(listener->presses, (std::vector<long long>{1}));
    EXPECT_TRUE(listener->taps.empty());
}

TEST_F(KibPhotosViewTest, EachSourceShowsItsPicture) {
    auto named = make<KibPhotoView>(platform::Rect{0, 0, 80, 80});
    named->setPhoto(KibPhoto::initWithImageName("album_1"));
    // The picture is inset by 5 on each side: 80 - 2 · 5 = 70.
    EXPECT_EQ(named->photoImgView()->frame(), (platform::Rect{5, 5, 70, 70}));
    ASSERT_TRUE(named->photoImgView()->image());
    EXPECT_EQ(named->photoImgView()->image()->name(), "album_1");

    const auto bytes = platform::ImagePNGRepresentation(
        platform::Image::solid(platform::Color::redColor(), {40, 30}));
    ASSERT_TRUE(bytes);
    auto data = make<KibPhotoView>(platform::Rect{0, 0, 80, 80});
    data->setPhoto(KibPhoto::initWithImageData(*bytes));
    ASSERT_TRUE(data->photoImgView()->image());
    EXPECT_EQ(data->photoImgView()->image()->size(), (platform::Size{40, 30}));

    // None hides the view; a broken picture leaves an empty one.
    data->setPhoto(nullptr);
    EXPECT_TRUE(data->isHidden());
    // The same view is used again on purpose: it must come out of hiding, and the picture of 40 by
    // 30 shown before must not remain.
    data->setPhoto(KibPhoto::initWithImageData("not a picture"));
    EXPECT_FALSE(data->isHidden());
    EXPECT_FALSE(data->photoImgView()->image());
}

TEST_F(KibPhotosViewTest, AnAddressLoadsUnderTheFilterElseUnderItself) {
    auto& loader = platform::WebImageManager::sharedManager();
    auto view = shown(make<KibPhotoView>(platform::Rect{0, 0, 80, 80}));
    auto filtered = KibPhoto::initWithImageUrl("http://127.0.0.1:9/a.jpg?sig=1");
    filtered->setFilter("r9160x160");
    view->setPhoto(filtered);
    auto plain = make<KibPhotoView>(platform::Rect{0, 0, 80, 80});
    // Another view's function is in place just before: the plain photo still keys on itself.
    plain->setPhoto(KibPhoto::initWithImageUrl("http://127.0.0.1:9/b.jpg"));
    // Keys stand in the order of the loads. If the first view's function were still used for the
    // second load, "r9160x160" would appear twice. Only keys are compared, so no picture has to
    // arrive.
    EXPECT_EQ(loader.loadKeys(),
              (std::vector<std::string>{"r9160x160", "http://127.0.0.1:9/b.jpg"}));
}

}  // namespace
