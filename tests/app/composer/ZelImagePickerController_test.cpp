/*
 * Presents the image picker from a calling page over a photo library filled by the test, then
 * works through the albums page, an album's grid and the preview. The usual order is fill,
 * present, openAlbum and tick. Results come back by two routes at once: blocks that fill finished
 * and failures, and delegate calls that add to the caller's told list. The library answers from a
 * worker, so settle has to run after presenting or changing it, before any page is read. The
 * number kept by ZelIPCGridItem is static and outlives a picker, so some tests check that it
 * returns to 0.
 */
#include "app/composer/picker/ZelImagePickerController.h"

#include <gtest/gtest.h>

#include "app/composer/DruPhotoBrowserAdapter.h"
#include "app/composer/picker/ZelIPCAlbumsController.h"
#include "app/composer/picker/ZelIPCAssetsController.h"
#include "app/composer/picker/ZelIPCGridItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/Asset.h"
#include "platform/media/AssetsGroup.h"
#include "platform/media/AssetsLibrary.h"
#include "platform/media/PhotoLibrary.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/Window.h"

namespace {

using platform::make;
using platform::PhotoLibrary;
namespace group_type = platform::assets_group_type;
using Assets = std::vector<std::shared_ptr<platform::Asset>>;

// The calling page, as the posting pages answer the picker.
class CallerPage : public platform::ViewController, public ZelImagePickerControllerDelegate {
  public:
    // An empty optional leaves the question unanswered, so the picker falls back on its own
    // behaviour. The single mode test sets 1.
    std::optional<long> selectionBehaviorInSingleSelectionModeForZelImagePickerController(
        ZelImagePickerController&) override {
        return behaviour;
    }
    std::optional<bool> zelImagePickerController_shouldDisplaySelectionInformation(
        ZelImagePickerController&, int) override {
        // Answering no here and below keeps the prompt and the toolbar away. The toolbar test
        // therefore presents a picker without this delegate.
        return false;
    }
    std::optional<bool> zelImagePickerController_shouldShowToolbarForManagingTheSelection(
        ZelImagePickerController&, int) override {
        return false;
    }
    void zelImagePickerController_didFinishPickingMediaWithInfo(ZelImagePickerController&,
                                                                const Assets& assets) override {
        told.push_back("finished " + std::to_string(assets.size()));
    }
    void zelImagePickerController_didFail(ZelImagePickerController&,
                                          const std::optional<std::string>& error) override {
        // The words for an empty error keep a cancelled picker apart from one that really failed.
        told.push_back("failed " + error.value_or("without error"));
    }
    std::optional<long> behaviour;
    std::vector<std::string> told;
};

class ZelImagePickerTest : public platform::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        caller = make<CallerPage>();
        nav = make<platform::NavigationController>(caller);
        window = std::make_shared<platform::Window>();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        loop().runFor(1);
    }

    static std::shared_ptr<const platform::Image> picture(int i) {
        // Each number gives its own shade of grey, so the photos differ. Numbers up to 20 stay
        // within the range of white, and the largest fill here ends at 11.
        return platform::Image::solid(platform::Color::colorWithWhite(i / 20.0), {40, 30});
    }
    static void fill(const std::shared_ptr<platform::AssetsGroup>& group, int photos) {
        for (int i = 0; i < photos; ++i)
            PhotoLibrary::shared().addPhoto(group, picture(i), nlohmann::json::object());
    }

    // Presented as the posting pages present it, with the blocks recording what they get.
    std::shared_ptr<ZelImagePickerController> present(unsigned long long cap, bool onTop = false) {
        // The caller is the delegate and the blocks are set as well, so each outcome can be
        // checked on both routes.
        auto picker = ZelImagePickerController::initWithDelegate(
            platform::WeakRef<ZelImagePickerControllerDelegate>(caller));
        picker->setDidFinishBlock([this](const Assets& assets) { finished.push_back(assets); });
        picker->setDidFailBlock(
            [this](const std::optional<std::string>& error) { failures.push_back(error); });
        // The options are set before presentation, so the pages are built with them from the
        // start.
        picker->setShouldShowSavedPhotosOnTop(onTop);
        picker->setShouldChangeStatusBarStyle(false);
        picker->setMaximumNumberOfPhotosToBeSelected(cap);
        caller->presentViewController(picker, true, nullptr);
        settle();
        return picker;
    }
    // The album's grid page, opened by its row.
    std::shared_ptr<ZelIPCAssetsController> openAlbum(const std::string& name) {
        // The name is added to the message, because the same helper opens albums for many tests.
        EXPECT_TRUE(driver.selectRow(name)) << name;
        settle();
        auto* page = dynamic_cast<ZelIPCAssetsController*>(driver.visiblePage());
        // Null comes back when another page is showing, so callers assert the result before using
        // it. The shared pointer keeps the grid alive even after it has left the screen.
        return page ? platform::sharedFrom(page) : nullptr;
    }
    // The library reads its albums on a worker and hands them over on the main run loop.
    void settle() {
        // The first second lets the presentation or push finish, the idle wait covers the worker's
        // answer, and the last second covers what that answer sets moving.
        loop().runFor(1);
        ASSERT_TRUE(loop().runUntilIdle(20.0));
        loop().runFor(1);
    }
    // True means only that the tap landed. A tick that is refused also returns true, so tests look
    // at selected() for the outcome.
    bool tick(const std::shared_ptr<ZelIPCAssetsController>& grid, std::size_t item) {
        auto tapped = driver.tapView(grid->assets().at(item));
        loop().runUntilIdle();
        return tapped.ok;
    }
    static std::vector<unsigned> typesOf(const ZelIPCAlbumsController& albums) {
        std::vector<unsigned> types;
        for (const auto& group : albums.assetsGroups()) types.push_back(group->type());
        return types;
    }
    // Added animations pile up on the layer, so this is a running total: a second refusal gives 2,
    // not 1.
    std::size_t shakes(const ZelIPCAssetsController& grid) const {
        return grid.doneButton()->layer().addedAnimations().size();
    }

    platform::Driver driver;
    std::shared_ptr<CallerPage> caller;
    std::shared_ptr<platform::NavigationController> nav;
    std::shared_ptr<platform::Window> window;
    // The outer vector counts the calls and each entry holds what that call handed over.
    std::vector<Assets> finished;
    // A cancelled picker leaves an entry without a value, so the size tells whether the block ran
    // at all.
    std::vector<std::optional<std::string>> failures;
};

TEST_F(ZelImagePickerTest, AlbumsAreListedByTypeWithSavedPhotosOnTopWhenAsked) {
    auto& library = PhotoLibrary::shared();
    // The groups are added in another order than either expected list, so the listing has to sort
    // them.
    fill(library.addGroup("Library", group_type::Library), 1);
    fill(library.savedPhotos(), 1);
    fill(library.addGroup("Trip", group_type::Album), 1);
    fill(library.addGroup("Stream", group_type::PhotoStream), 1);
    // An album without photos must not be listed. Only one Album entry is expected below, and that
    // is "Trip".
    library.addGroup("Empty", group_type::Album);

    auto onTop = present(9, true);
    EXPECT_EQ(typesOf(*onTop->albumsController()),
              (std::vector<unsigned>{group_type::SavedPhotos, group_type::PhotoStream,
                                     group_type::Album, group_type::Library}));
    // Both pickers are presented from the same page, so the first has to be gone before the second
    // comes.
    onTop->dismissViewControllerAnimated(false, nullptr);
    loop().runFor(1);

    auto plain = present(9, false);
    // Without the option the photo stream comes before the saved photos; the other places stay as
    // they were.
    EXPECT_EQ(typesOf(*plain->albumsController()),
              (std::vector<unsigned>{group_type::PhotoStream, group_type::SavedPhotos,
                                     group_type::Album, group_type::Library}));
    // Rows: name, count, the poster drawn into 80 points, a disclosure.
    auto cell = plain->albumsController()->tableView()->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), "Camera Roll");
    EXPECT_EQ(cell->detailTextLabel()->text(), "1");
    ASSERT_TRUE(cell->imageView()->image());
    // The photos are 40 by 30, so a square of 80 shows that the poster was drawn anew and not
    // passed on as it is.
    EXPECT_EQ(cell->imageView()->image()->size(), (platform::Size{80, 80}));
}

TEST_F(ZelImagePickerTest, ATenthTickIsRefusedWithAShakeAlsoAfterAPreview) {
    fill(PhotoLibrary::shared().savedPhotos(), 10);
    auto picker = present(9);
    auto grid = openAlbum("Camera Roll");
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->assets().size(), 10u);
    for (std::size_t i = 0; i < 9; ++i) ASSERT_TRUE(tick(grid, i));
    EXPECT_EQ(grid->selectedAssets().size(), 9u);
    // The title shows the number ticked against the cap.
    EXPECT_EQ(grid->doneButton()->titleForState(platform::control_state::Normal), "完成9/9");
    EXPECT_TRUE(grid->doneButton()->isEnabled());
    EXPECT_TRUE(grid->previewButton()->isEnabled());

    ASSERT_TRUE(tick(grid, 9));
    // The tap landed, but the photo stays unticked; the shake is the only answer to it.
    EXPECT_FALSE(grid->assets()[9]->selected());
    ASSERT_EQ(shakes(*grid), 1u);
    const auto shake = grid->doneButton()->layer().addedAnimations().back().animation;
    const platform::Point at = grid->doneButton()->layer().position();
    EXPECT_EQ(shake->keyPath(), "position");
    // The button swings 10 points to each side of its resting place. With the way back counted,
    // four rounds of 0.06 seconds each way take 0.48 seconds.
    EXPECT_EQ(shake->fromValue(), (platform::Point{at.x + 10, at.y}));
    EXPECT_EQ(shake->toValue(), (platform::Point{at.x - 10, at.y}));
    EXPECT_EQ(shake->duration(), 0.06);
    EXPECT_TRUE(shake->autoreverses());
    EXPECT_EQ(shake->repeatCount(), 4);

    // The preview shows the ticked photos from the first; closing it brings the grid back,
    // which resets the process's count, but the cap still counts what is ticked.
    grid->previewAction();
    loop().runFor(1);
    auto browser = grid->previewAdapter()->browser();
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->numberOfPhotos(), 9u);
    EXPECT_EQ(browser->currentIndex(), 0u);
    // A tap on the photo is what closes the preview.
    browser->tapPhoto();
    loop().runFor(1);
    EXPECT_EQ(driver.visiblePage(), grid.get());
    // The static count says 0 while nine photos are ticked. A cap that relied on it would let the
    // next tick through as the first of nine.
    EXPECT_EQ(ZelIPCGridItem::numberOfSelections(), 0);
    ASSERT_TRUE(tick(grid, 9));
    EXPECT_FALSE(grid->assets()[9]->selected());
    EXPECT_EQ(shakes(*grid), 2u);
    EXPECT_EQ(grid->selectedAssets().size(), 9u);

    // Unticking one frees a place.
    ASSERT_TRUE(tick(grid, 0));
    ASSERT_TRUE(tick(grid, 9));
    EXPECT_TRUE(grid->assets()[9]->selected());
    EXPECT_EQ(grid->doneButton()->titleForState(platform::control_state::Normal), "完成9/9");
}

TEST_F(ZelImagePickerTest, UntickingAllDisablesTheButtonsAndTheDoneTitleReturns) {
    fill(PhotoLibrary::shared().savedPhotos(), 4);
    present(3);
    auto grid = openAlbum("Camera Roll");
    ASSERT_TRUE(grid);
    // Nothing is ticked yet, so both buttons have to start out disabled.
    EXPECT_FALSE(grid->doneButton()->isEnabled());
    EXPECT_FALSE(grid->previewButton()->isEnabled());
    ASSERT_TRUE(tick(grid, 1));
    ASSERT_TRUE(tick(grid, 2));
    EXPECT_EQ(grid->doneButton()->titleForState(platform::control_state::Normal), "完成2/3");
    // The button in the navigation bar follows the same state as the one on the page.
    EXPECT_TRUE(grid->navigationItem().rightBarButtonItem()->isEnabled());
    ASSERT_TRUE(tick(grid, 1));
    ASSERT_TRUE(tick(grid, 2));
    EXPECT_FALSE(grid->doneButton()->isEnabled());
    EXPECT_FALSE(grid->previewButton()->isEnabled());
    EXPECT_FALSE(grid->navigationItem().rightBarButtonItem()->isEnabled());
    // The disabled title carries no count, so "完成0/3" is not expected after the last untick.
    EXPECT_EQ(grid->doneButton()->titleForState(platform::control_state::Disabled), "完成");
    EXPECT_EQ(shakes(*grid), 0u);
}

TEST_F(ZelImagePickerTest, NoCapTakesAnyNumberAndSingleModeReplacesTheTick) {
    fill(PhotoLibrary::shared().savedPhotos(), 12);
    // A cap of 0 means no limit, not that nothing may be ticked.
    auto picker = present(0);
    auto grid = openAlbum("Camera Roll");
    ASSERT_TRUE(grid);
    for (std::size_t i = 0; i < 12; ++i) ASSERT_TRUE(tick(grid, i));
    EXPECT_EQ(grid->selectedAssets().size(), 12u);
    picker->dismissViewControllerAnimated(false, nullptr);
    loop().runFor(1);

    // The answer has to be in place before the next picker is presented. In the first half it was
    // empty, which allowed many ticks.
    caller->behaviour = 1;
    present(1);
    auto single = openAlbum("Camera Roll");
    ASSERT_TRUE(single);
    ASSERT_TRUE(tick(single, 3));
    // The cap is 1 and one photo is already ticked, yet this tick is accepted: it takes the place
    // of the old one instead of being refused.
    ASSERT_TRUE(tick(single, 5));
    EXPECT_FALSE(single->assets()[3]->selected());
    EXPECT_TRUE(single->assets()[5]->selected());
    ASSERT_EQ(single->selectedAssets().size(), 1u);
    // The list of chosen photos has to change together with the mark on the thumbnail.
    EXPECT_EQ(single->selectedAssets()[0], single->assets()[5]->asset());
}

TEST_F(ZelImagePickerTest, FinishingHandsOverTheTicksInTheirOrder) {
    fill(PhotoLibrary::shared().savedPhotos(), 6);
    present(9);
    auto grid = openAlbum("Camera Roll");
    ASSERT_TRUE(grid);
    // Repeated numbers untick and tick again. The list goes 4, then 4 1, then 4 1 3, then 4 3 once
    // 1 is unticked, then 4 3 0, and last 4 3 0 1.
    for (std::size_t i : {4u, 1u, 3u, 1u, 0u, 1u}) ASSERT_TRUE(tick(grid, i));
    ASSERT_TRUE(driver.tapView(grid->doneButton()));
    ASSERT_EQ(finished.size(), 1u);
    Assets expected;
    // Photo 1 comes last because ticking it again puts it at the end; its earlier place is lost.
    // Sorting by position in the album would give 0 1 3 4.
    for (std::size_t i : {4u, 3u, 0u, 1u}) expected.push_back(grid->assets()[i]->asset());
    EXPECT_EQ(finished[0], expected);
    EXPECT_EQ(caller->told, (std::vector<std::string>{"finished 4"}));
    // Finishing clears the static count, so the next picker does not begin with four.
    EXPECT_EQ(ZelIPCGridItem::numberOfSelections(), 0);
}

TEST_F(ZelImagePickerTest, CancellingOnTheAlbumsPageFailsWithoutAnError) {
    fill(PhotoLibrary::shared().savedPhotos(), 1);
    present(9);
    ASSERT_TRUE(driver.tap("取消"));
    // Cancelling shares the failure route, and the missing error is what tells the two apart.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_FALSE(failures[0]);
    EXPECT_EQ(caller->told, (std::vector<std::string>{"failed without error"}));
}

TEST_F(ZelImagePickerTest, AFailingLibraryReportsItsError) {
    // Set before presentation, because the picker reads the albums as soon as it is shown.
    PhotoLibrary::shared().setEnumerationError("the library is broken");
    auto picker = present(9);
    // No touch was needed: the error arrives while present settles, and it arrives once.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "the library is broken");
    // The flag is set by this error although its text says nothing about permission.
    EXPECT_TRUE(picker->userIsDenied());
}

TEST_F(ZelImagePickerTest, APortraitPhoneOf320HasFourToARowWithGapsOfFour) {
    // The size of the screen has to change before the picker is made, since the row is worked out
    // from it: 4 · 75 + 5 · 4 = 320.
    platform::Screen::mainScreen().setBounds({0, 0, 320, 568});
    fill(PhotoLibrary::shared().savedPhotos(), 9);
    auto picker = present(9);
    EXPECT_EQ(picker->numberOfItemsPerRow(), 4u);
    EXPECT_EQ(picker->itemGap(), 4);
    auto grid = openAlbum("Camera Roll");
    ASSERT_TRUE(grid);
    // Nine photos at four to a row fill two rows and start a third.
    EXPECT_EQ(grid->tableView()->numberOfRowsInSection(0), 3);
    // Item k of a row at g + k·(75 + g); the checkmark in its corner.
    EXPECT_EQ(grid->assets()[5]->frame(), (platform::Rect{4 + 79, 4, 75, 75}));
    // The mark keeps the gap of 4 from the right and lower edges: 75 - 28 - 4 = 43.
    EXPECT_EQ(grid->assets()[5]->checkmarkImageView()->frame(), (platform::Rect{43, 43, 28, 28}));
    // The caller answered no: no toolbar and no prompt.
    EXPECT_TRUE(picker->isToolbarHidden());
    // A photo is ticked first, because an empty prompt with nothing chosen would not show that the
    // caller's answer counts.
    ASSERT_TRUE(tick(grid, 0));
    EXPECT_TRUE(grid->navigationItem().prompt().empty());
}

TEST_F(ZelImagePickerTest, TheStandardToolbarTicksAndUnticksEverything) {
    fill(PhotoLibrary::shared().savedPhotos(), 3);
    // The helper is passed over here because it sets the caller as delegate, and the caller
    // answers no to the toolbar.
    auto picker = ZelImagePickerController::initWithDelegate(nullptr);
    caller->presentViewController(picker, true, nullptr);
    settle();
    auto grid = openAlbum("Camera Roll");
    ASSERT_TRUE(grid);
    EXPECT_FALSE(picker->isToolbarHidden());
    const auto& items = picker->toolbar().items();
    // The outer two entries carry the actions; the middle one is only counted.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->title(), "全选");
    EXPECT_EQ(items[2]->title(), "取消全选");
    // The action is sent to the item directly, so no touch on the toolbar is involved.
    EXPECT_TRUE(items[0]->sendAction());
    loop().runUntilIdle();
    EXPECT_EQ(grid->selectedAssets().size(), 3u);
    // The prompt shows the ticked photos against all those in the album, not against a cap.
    EXPECT_EQ(grid->navigationItem().prompt(), "(3/3)");
    EXPECT_TRUE(items[2]->sendAction());
    loop().runUntilIdle();
    EXPECT_TRUE(grid->selectedAssets().empty());
    // With nothing ticked the prompt goes away instead of reading "(0/3)".
    EXPECT_TRUE(grid->navigationItem().prompt().empty());
}

TEST_F(ZelImagePickerTest, ALibraryChangeTakesTheGridBackToTheAlbumsWhichFollowIt) {
    fill(PhotoLibrary::shared().savedPhotos(), 2);
    auto picker = present(9);
    ASSERT_TRUE(openAlbum("Camera Roll"));
    // The photo is written through the shared library while the grid is open, as any other writer
    // in the program could do it.
    ZelImagePickerController::defaultAssetsLibrary()->writeImageToSavedPhotosAlbum(
        picture(5), nlohmann::json::object(), nullptr);
    settle();
    // One page left on the stack means that the grid was taken off and the albums page shows.
    EXPECT_EQ(picker->viewControllers().size(), 1u);
    auto cell = picker->albumsController()->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(cell);
    // Two photos and the new one make 3, so the albums were read again after the change.
    EXPECT_EQ(cell->detailTextLabel()->text(), "3");
}

TEST_F(ZelImagePickerTest, TheStartUpWriteOfAnEmptyImageLeavesTheAlbumAsItWas) {
    fill(PhotoLibrary::shared().savedPhotos(), 2);
    int changes = 0;
    // The observer stands before this test first asks for the library, so a change caused by that
    // request would be counted.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, platform::ALAssetsLibraryChangedNotification, nullptr,
        [&](const platform::Notification&) { ++changes; });
    ASSERT_TRUE(ZelImagePickerController::defaultAssetsLibrary());
    // Both calls must give the same object, so the whole program shares one library.
    EXPECT_EQ(ZelImagePickerController::defaultAssetsLibrary(),
              ZelImagePickerController::defaultAssetsLibrary());
    // A notice sent late would arrive during this second; without it, a count of 0 could simply be
    // too early.
    loop().runFor(1);
    EXPECT_EQ(PhotoLibrary::shared().savedPhotos()->numberOfAssets(), 2u);
    EXPECT_EQ(changes, 0);
    // The block refers to a local variable, so it has to be taken out before the test returns, or
    // a later notice would write to memory that is gone.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

}  // namespace
