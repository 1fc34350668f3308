#include "app/composer/DruPhotoBrowserAdapter.h"

#include <gtest/gtest.h>

#include "app/composer/DruPhotoAdapter.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/WebImageManager.h"
#include "platform/ui/Window.h"

namespace {

using platform::make;

// A page that is also the adapter's listener.
class OwnerPage : public platform::ViewController, public DruPhotoBrowserAdapterDelegate {
  public:
    void photoBrowserShowDetailAtIndex(long long index) override { details.push_back(index); }
    std::vector<long long> details;
};

class DruPhotoBrowserAdapterTest : public platform::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        page = make<OwnerPage>();
        nav = make<platform::NavigationController>(page);
        window = std::make_shared<platform::Window>();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        loop().runFor(1);
    }

    static std::vector<std::shared_ptr<DruPhotoAdapter>> photos(int count) {
        std::vector<std::shared_ptr<DruPhotoAdapter>> made;
        for (int i = 0; i < count; ++i) {
            auto photo = make<DruPhotoAdapter>();
            photo->initWithURL("http://127.0.0.1:9/p" + std::to_string(i) + ".jpg");
            made.push_back(photo);
        }
        return made;
    }
    std::shared_ptr<DruPhotoBrowserAdapter> adapter(int count) {
        auto made = std::make_shared<DruPhotoBrowserAdapter>();
        made->initWithPhotos(photos(count), platform::WeakRef<platform::ViewController>(page));
        return made;
    }
    std::shared_ptr<platform::PhotoBrowser> presentedBrowser() const {
        auto stack = std::dynamic_pointer_cast<platform::NavigationController>(
            nav->presentedViewController());
        if (!stack || stack->viewControllers().empty()) return nullptr;
        return std::dynamic_pointer_cast<platform::PhotoBrowser>(stack->viewControllers().front());
    }

    std::shared_ptr<OwnerPage> page;
    std::shared_ptr<platform::NavigationController> nav;
    std::shared_ptr<platform::Window> window;
};

TEST_F(DruPhotoBrowserAdapterTest,
       ANegativeStartOpensAtTheFirstPictureAndTheBrowserKeepsTheAdapter) {
    std::weak_ptr<DruPhotoBrowserAdapter> weak;
    {
        auto made = adapter(3);
        weak = made;
        ASSERT_TRUE(made->showBrowserWithType(DruPhotoBrowserAdapter::kPresented, -3, true));
    }
    loop().runFor(1);
    auto browser = presentedBrowser();
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->browserStyle(), platform::PhotoBrowserStyle::Presented);
    EXPECT_EQ(browser->currentIndex(), 0u);
    EXPECT_FALSE(weak.expired());

    // A picture tap closes a presented browser, and the adapter goes with it.
    browser->tapPhoto();
    loop().runFor(1);
    EXPECT_FALSE(nav->presentedViewController());
    browser.reset();
    loop().runFor(1);
    EXPECT_TRUE(weak.expired());
}

// A picture the server sent without an address (or one that does not load) shows the picture
// placeholder, not an empty black page.
TEST_F(DruPhotoBrowserAdapterTest, APictureWithoutAnAddressShowsThePlaceholder) {
    auto photo = make<DruPhotoAdapter>();
    photo->initWithURL("");
    auto shown = std::make_shared<DruPhotoBrowserAdapter>();
    shown->initWithPhotos({photo}, platform::WeakRef<platform::ViewController>(page));
    ASSERT_TRUE(shown->showBrowserWithType(DruPhotoBrowserAdapter::kPresented, 0, false));
    loop().runFor(1);
    auto browser = presentedBrowser();
    ASSERT_TRUE(browser);
    const auto& picture = browser->imageView()->image();
    ASSERT_TRUE(picture);
    EXPECT_EQ(
        picture->description(),
        platform::Image::imageNamed(DruPhotoBrowserAdapter::kPlaceholderImage)->description());
}

TEST_F(DruPhotoBrowserAdapterTest, AnyOtherTypePushesAndAPictureTapLeavesItOpen) {
    auto made = adapter(5);
    ASSERT_TRUE(made->showBrowserWithType(0, 4, false));
    loop().runFor(1);
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    auto browser = std::dynamic_pointer_cast<platform::PhotoBrowser>(nav->viewControllers().back());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser, made->browser());
    EXPECT_EQ(browser->browserStyle(), platform::PhotoBrowserStyle::Pushed);
    EXPECT_EQ(browser->currentIndex(), 4u);
    browser->tapPhoto();
    loop().runFor(1);
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_FALSE(nav->presentedViewController());

    // The browser asks for photos by position; none past the end.
    EXPECT_EQ(made->numberOfPhotosInPhotoBrowser(*browser), 5u);
    EXPECT_EQ(made->photoBrowser_photoAtIndex(*browser, 4), made->photos()[4]);
    EXPECT_EQ(made->photoBrowser_photoAtIndex(*browser, 5), nullptr);
}

TEST_F(DruPhotoBrowserAdapterTest, NothingOpensWithoutPhotosOrWithoutAStackToPushOn) {
    EXPECT_FALSE(adapter(0)->showBrowserWithType(DruPhotoBrowserAdapter::kPresented, 0, true));
    auto alone = make<OwnerPage>();
    auto made = std::make_shared<DruPhotoBrowserAdapter>();
    made->initWithPhotos(photos(2), platform::WeakRef<platform::ViewController>(alone));
    EXPECT_FALSE(made->showBrowserWithType(0, 0, true));
    loop().runFor(1);
    EXPECT_FALSE(nav->presentedViewController());
}

TEST_F(DruPhotoBrowserAdapterTest, TheOptionButtonReachesTheListenerWithThePosition) {
    auto made = adapter(3);
    ASSERT_TRUE(made->showBrowserWithType(DruPhotoBrowserAdapter::kPresented, 2, true));
    loop().runFor(1);
    ASSERT_TRUE(presentedBrowser());
    EXPECT_TRUE(presentedBrowser()->pressActionButton());
    EXPECT_EQ(page->details, (std::vector<long long>{2}));

    // Without a listener the button does nothing.
    made->setDelegate(nullptr);
    EXPECT_TRUE(presentedBrowser()->pressActionButton());
    EXPECT_EQ(page->details.size(), 1u);
}

TEST_F(DruPhotoBrowserAdapterTest, EachPictureLoadsUnderItsFilterElseUnderItsAddress) {
    auto list = photos(3);
    list[0]->setFilter("A");
    list[1]->setFilter("B");
    auto& loader = platform::WebImageManager::sharedManager();
    for (const auto& photo : list) photo->loadUnderlyingImageAndNotify();
    EXPECT_EQ(loader.loadKeys(), (std::vector<std::string>{"A", "B", "http://127.0.0.1:9/p2.jpg"}));
    // The photos say they are loading until the loader answers.
    EXPECT_EQ(list[2]->loadingState(), platform::PhotoLoadingState::Loading);
}

}  // namespace
