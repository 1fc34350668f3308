/*
 * Shows one album as rows of tickable photos and gathers the ticked ones for the picker.
 * preparePhotos wraps the album's assets in grid items that report back to this page as their
 * delegate, and the table slices items_ into rows. A tick is allowed or refused in
 * zelGridItemCanSelect, recorded in selectedAssets_ by zelGridItem_didChangeSelectionState, and
 * shown on the buttons by zelGridItem_didChangeNumberOfSelections. Done and preview both read
 * selectedAssets_, while the cap is checked against the items' own ticks. The album has to be set
 * before the view loads.
 */
#include "app/composer/picker/ZelIPCAssetsController.h"

#include <algorithm>
#include <cstdio>

#include "app/composer/DruPhotoAdapter.h"
#include "app/composer/DruPhotoBrowserAdapter.h"
#include "app/composer/picker/ALAsset_ZelIPC.h"
#include "app/composer/picker/ZelIPCGridCell.h"
#include "app/composer/picker/ZelIPCGridItem.h"
#include "app/composer/picker/ZelImagePickerController.h"
#include "app/framework/base/KibPageFit.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/Asset.h"
#include "platform/media/AssetsGroup.h"
#include "platform/media/AssetsLibrary.h"
#include "platform/ui/ApplicationNotifications.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace {

constexpr const char* kIPCAssetsControllerCell = "Cell";
// The bottom bar sits this far above the screen's bottom; the table ends where it starts.
// The bottom bar and the 4 points under it, at the page's foot.
constexpr double kBottomBarRoom = 48;
constexpr double kBottomBarHeight = 44;
constexpr double kShakeDistance = 10;
constexpr double kShakeDuration = 0.06;
constexpr double kShakeRepeats = 4;

// Three ticked of nine gives "完成3/9". The two words take 6 bytes in UTF-8 and each number at most
// 20, so with the slash and the end mark the text stays within the 64 bytes.
std::string doneTitle(long long count, unsigned long long cap) {
    char text[64];
    std::snprintf(text, sizeof text, "完成%lld/%llu", count, cap);
    return text;
}

void styleBarButton(platform::Button& button, platform::Color background,
                    platform::Color titleColor) {
    button.layer().setCornerRadius(5);
    button.setBackgroundColor(background);
    button.setTitleColor(titleColor, platform::control_state::Normal);
    button.setTitleColor(platform::Color::grayColor(), platform::control_state::Disabled);
    // Both bar buttons start disabled because nothing is ticked yet; the delegate methods at the
    // end enable them.
    button.setEnabled(false);
}

}  // namespace

// The picker is held weakly, so each method that needs it locks it anew and has an answer for when
// it is gone.
ZelIPCAssetsController::ZelIPCAssetsController(platform::WeakRef<ZelImagePickerController> picker)
    : picker_(std::move(picker)) {}

ZelIPCAssetsController::~ZelIPCAssetsController() {
    // Drops both observers added in viewDidLoad, which were registered under this object.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void ZelIPCAssetsController::setAssetsGroup(std::shared_ptr<platform::AssetsGroup> group) {
    group_ = std::move(group);
    // The filter goes on before anything counts or enumerates the group, so the row count and the
    // items are both drawn from photos alone.
    if (group_) group_->setAssetsFilter(platform::AssetsFilter::AllPhotos);
}

void ZelIPCAssetsController::viewDidLoad() {
    ViewController::viewDidLoad();
    setTitle(platform::Bundle::main().localizedStringForKey("ZelIPC.Loading", "Loading..."));
    // Without a group the loading title stays, and preparePhotos leaves the grid empty.
    if (group_) setTitle(group_->name());
    KibPageFit::standBelowBars(*view());
    const platform::Size page = view()->bounds().size;
    table_ = std::make_shared<platform::TableView>(
        platform::Rect{0, 0, page.width, page.height - kBottomBarRoom});
    KibPageFit::fills(*table_);
    table_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(this));
    table_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(this));
    table_->setAllowsSelection(false);
    table_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    // The cell factory captures this weak reference and not the page, so the table, which the page
    // owns, holds no reference back to it.
    platform::WeakRef<ZelImagePickerController> picker = picker_;
    table_->registerFactory(kIPCAssetsControllerCell, [picker](const std::string& id) {
        auto cell = std::make_shared<ZelIPCGridCell>(platform::TableViewCellStyle::Default, id);
        cell->setImagePickerController(picker);
        return cell;
    });
    view()->addSubview(table_);
    auto cancel = platform::BarButtonItem::withSystemItem(
        platform::BarButtonSystemItem::Cancel, this, &ZelIPCAssetsController::deselectAllAction);
    // This button clears the ticks and doesn't leave the page, so it stays disabled until
    // something is ticked.
    cancel->setEnabled(false);
    navigationItem().setRightBarButtonItem(cancel);
    setUpToolbarItems();
    setUpBottomBar();
    auto& center = platform::NotificationCenter::defaultCenter();
    platform::WeakRef<ZelIPCAssetsController> weak(this);
    center.addObserver(this, platform::ALAssetsLibraryChangedNotification, nullptr,
                       [weak](const platform::Notification&) {
                           if (auto page = weak.lock()) page->libraryChanged();
                       });
    // A turn of the screen reloads the table, which asks the picker again for the number of photos
    // per row.
    center.addObserver(this, platform::UIApplicationDidChangeStatusBarOrientationNotification,
                       nullptr, [weak](const platform::Notification&) {
                           if (auto page = weak.lock()) page->reloadData();
                       });
    preparePhotos();
}

void ZelIPCAssetsController::setUpBottomBar() {
    const platform::Size page = view()->bounds().size;
    // On a page 568 points high the bar runs from 520 to 564, and the table made in viewDidLoad
    // ends at 520, so the two don't overlap.
    toolView_ = std::make_shared<platform::View>(
        platform::Rect{0, page.height - kBottomBarRoom, page.width, kBottomBarHeight});
    KibPageFit::staysAtFoot(*toolView_);
    toolView_->setBackgroundColor(platform::Color::colorWithWhite(0.969));
    doneButton_ = std::make_shared<platform::Button>(platform::Rect{200, 9, 110, 34});
    styleBarButton(*doneButton_, platform::Color::colorWithRed(0.337, 0.71, 0.514),
                   platform::Color::whiteColor());
    doneButton_->setTitle(kDoneTitle, platform::control_state::Normal);
    doneButton_->addTarget(this, &ZelIPCAssetsController::doneAction,
                           platform::control_events::TouchUpInside);
    previewButton_ = std::make_shared<platform::Button>(platform::Rect{20, 9, 70, 34});
    styleBarButton(*previewButton_, platform::Color::whiteColor(),
                   platform::Color::colorWithWhite(0.196));
    previewButton_->layer().setBorderColor(platform::Color::colorWithWhite(0.196));
    previewButton_->layer().setBorderWidth(0.5);
    previewButton_->setTitle(kPreviewTitle, platform::control_state::Normal);
    previewButton_->addTarget(this, &ZelIPCAssetsController::previewAction,
                              platform::control_events::TouchUpInside);
    toolView_->addSubview(doneButton_);
    toolView_->addSubview(previewButton_);
    view()->addSubview(toolView_);
}

// Builds the toolbar from the picker's own items if it has a list, and otherwise from select all,
// a spacer and deselect all. An empty list is still a list: it gives no buttons, and reloadData
// then hides the toolbar.
void ZelIPCAssetsController::setUpToolbarItems() {
    auto picker = imagePickerController();
    if (!picker) return;
    std::vector<std::shared_ptr<platform::BarButtonItem>> buttons;
    if (const auto& custom = picker->toolbarItemsForManagingTheSelection()) {
        for (const auto& item : *custom) {
            if (!item || !item->barButtonItem()) continue;
            auto button = item->barButtonItem();
            platform::WeakRef<ZelIPCAssetsController> weak(this);
            // Every custom button leads to the same method, which finds out from the pressed
            // object which rule to apply.
            button->setHandler([weak](platform::BarButtonItem& pressed) {
                if (auto page = weak.lock()) page->customBarButtonItemAction(pressed);
            });
            buttons.push_back(button);
        }
    } else {
        const auto& bundle = platform::Bundle::main();
        buttons.push_back(platform::BarButtonItem::withTitle(
            bundle.localizedStringForKey("ZelIPC.SelectAll", "Select All"),
            platform::BarButtonItemStyle::Bordered, this,
            &ZelIPCAssetsController::selectAllAction));
        buttons.push_back(platform::BarButtonItem::withSystemItem(
            platform::BarButtonSystemItem::FlexibleSpace, this,
            &ZelIPCAssetsController::selectAllAction));
        // The factory call needs an action even for a spacer, so the handler is removed afterwards
        // to leave the space without one.
        buttons.back()->setHandler(nullptr);
        buttons.push_back(platform::BarButtonItem::withTitle(
            bundle.localizedStringForKey("ZelIPC.DeselectAll", "Deselect All"),
            platform::BarButtonItemStyle::Bordered, this,
            &ZelIPCAssetsController::deselectAllAction));
    }
    setToolbarItems(std::move(buttons));
}

void ZelIPCAssetsController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // This count is static and so shared between pages; it starts from zero whenever a page
    // appears. selectedAssets_ is left as it is, so the page still knows its own ticks.
    ZelIPCGridItem::resetNumberOfSelections();
}

// Rebuilds items_ from the album, leaving out null assets and, if the picker asks for it, photos
// without a location. An item's index is therefore its place among the photos kept, which can be
// lower than its place in the album.
void ZelIPCAssetsController::preparePhotos() {
    items_.clear();
    auto picker = imagePickerController();
    if (!group_ || !picker) return;
    const bool locationOnly = picker->shouldShowPhotosWithLocationOnly();
    const platform::Rect box = picker->itemRect();
    platform::WeakRef<ZelImagePickerController> pickerRef = picker_;
    // The block uses this method's locals by reference, so the enumeration must be over before the
    // method returns.
    group_->enumerateAssetsUsingBlock(
        [&](const std::shared_ptr<platform::Asset>& asset, std::size_t, bool&) {
            if (!asset) return;
            if (locationOnly && !asset->location()) return;
            items_.push_back(std::make_shared<ZelIPCGridItem>(
                box, asset, pickerRef, platform::WeakRef<ZelIPCGridItemDelegate>(this)));
        });
    platform::WeakRef<ZelIPCAssetsController> weak(this);
    // The reload waits for a later turn of the main run loop instead of running inside
    // viewDidLoad. The page may be gone by then, hence the weak reference.
    platform::RunLoop::main().post([weak] {
        if (auto page = weak.lock()) page->reloadData();
    });
}

void ZelIPCAssetsController::reloadData() {
    auto picker = imagePickerController();
    if (picker) {
        const auto& custom = picker->toolbarItemsForManagingTheSelection();
        // A null custom list means the default buttons are in use, so only a list that exists and
        // is empty hides a toolbar the picker wants shown.
        const bool shows =
            picker->shouldShowToolbarForManagingTheSelection() && (!custom || !custom->empty());
        if (auto* nav = navigationController()) nav->setToolbarHidden(!shows, true);
    }
    if (!table_) return;
    table_->reloadData();
    updateSelectionInformation();
    const long rows = table_->numberOfRowsInSection(0);
    // The grid opens at the end of the album.
    if (rows > 0) {
        // If the last row ends at 800 and the table is 500 high, the offset becomes 300 and that
        // row sits at the bottom edge. Rows that end at 400 give a negative offset and the table
        // isn't moved.
        const platform::Rect last = table_->rectForRowAtIndexPath({0, rows - 1});
        const double bottom = last.maxY() - table_->bounds().height();
        if (bottom > 0) table_->setContentOffset({0, bottom}, false);
    }
}

// Counts from the items' own state, so the result doesn't depend on the shared count.
long long ZelIPCAssetsController::tickedCount() const {
    return std::count_if(items_.begin(), items_.end(),
                         [](const auto& item) { return item->selected(); });
}

void ZelIPCAssetsController::updateSelectionInformation() {
    auto picker = imagePickerController();
    if (!picker || !picker->shouldDisplaySelectionInformation()) return;
    const long long count = ZelIPCGridItem::numberOfSelections();
    auto* nav = navigationController();
    if (!nav) return;
    auto& item = navigationItem();
    if (count > 0) {
        const unsigned long long cap = picker->maximumNumberOfPhotosToBeSelected();
        // A cap of 0 means no limit, so the total becomes the number of items: 3 ticked shows
        // "(3/9)" with a cap of 9, and "(3/40)" with no cap and 40 items.
        const unsigned long long of = cap < 1 ? items_.size() : cap;
        item.setPrompt("(" + std::to_string(count) + "/" + std::to_string(of) + ")");
    } else {
        item.setPrompt("");
    }
}

// Only the items are told here. selectedAssets_ and the buttons follow through the delegate
// methods as the items report their changes.
void ZelIPCAssetsController::setAllSelected(bool selected) {
    for (const auto& item : items_) item->setSelected(selected);
}

void ZelIPCAssetsController::deselectAllAction() {
    setAllSelected(false);
}

void ZelIPCAssetsController::selectAllAction() {
    setAllSelected(true);
}

void ZelIPCAssetsController::doneAction() {
    if (auto picker = imagePickerController()) picker->didFinishPickingAssets(selectedAssets_);
}

// Builds one browser photo from the full-screen image of each ticked asset, in ticking order. The
// images are all fetched before the browser opens, so the work grows with the number of ticks.
void ZelIPCAssetsController::previewAction() {
    std::vector<std::shared_ptr<DruPhotoAdapter>> photos;
    for (const auto& asset : selectedAssets_) {
        auto photo = platform::make<DruPhotoAdapter>();
        photo->initWithImage(asset->defaultRepresentation().fullScreenImage);
        photos.push_back(photo);
    }
    // Kept in a member so that the adapter outlives this call; the next preview replaces it.
    preview_ = std::make_shared<DruPhotoBrowserAdapter>();
    preview_->initWithPhotos(std::move(photos), platform::WeakRef<platform::ViewController>(this));
    preview_->showBrowserWithType(DruPhotoBrowserAdapter::kPresented, 0, true);
}

// Finds the custom item whose button is the very object pressed, then lets its rule decide for
// every photo. A rule that returns true for even indexes ticks items 0, 2, 4 and so on and unticks
// the rest. The index passed is the place in items_.
void ZelIPCAssetsController::customBarButtonItemAction(platform::BarButtonItem& pressed) {
    auto picker = imagePickerController();
    if (!picker || !picker->toolbarItemsForManagingTheSelection()) return;
    for (const auto& custom : *picker->toolbarItemsForManagingTheSelection()) {
        if (!custom || custom->barButtonItem().get() != &pressed) continue;
        const auto& rule = custom->assetIsSelectedBlock();
        if (!rule) continue;
        for (std::size_t i = 0; i < items_.size(); ++i)
            items_[i]->setSelected(rule(static_cast<long long>(i), items_[i]->asset()));
    }
}

void ZelIPCAssetsController::libraryChanged() {
    auto* nav = navigationController();
    // Pops only when this page is on top; with another page above it, popping would close that one
    // instead.
    if (nav && nav->topViewController() == this) nav->popViewControllerAnimated(true);
}

long ZelIPCAssetsController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    auto picker = imagePickerController();
    const std::size_t n = picker ? picker->numberOfItemsPerRow() : 4;
    // By the album's count, as it says; a row holds the items that exist.
    const std::size_t photos = group_ ? group_->numberOfAssets() : 0;
    // Rounds up so that a part-filled last row counts: 9 photos at 4 to a row give (9 + 3) / 4 =
    // 3. The number per row must be at least 1, since it is the divisor.
    return static_cast<long>((photos + n - 1) / n);
}

std::shared_ptr<platform::TableViewCell> ZelIPCAssetsController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<ZelIPCGridCell>(
        table.dequeueReusableCellWithIdentifier(kIPCAssetsControllerCell));
    auto picker = imagePickerController();
    const std::size_t n = picker ? picker->numberOfItemsPerRow() : 4;
    // Row 2 at 4 to a row starts at item 8; with 9 items it gets that one alone. A row starting
    // beyond the end of items_ gets an empty list. The number per row must match the one used for
    // the row count.
    const std::size_t first = static_cast<std::size_t>(path.row) * n;
    std::vector<std::shared_ptr<ZelIPCGridItem>> row;
    for (std::size_t i = first; i < first + n && i < items_.size(); ++i) row.push_back(items_[i]);
    cell->setItems(std::move(row));
    return cell;
}

// Each row is one photo side plus one gap, and the footer adds a last gap, so three rows with the
// footer measure three sides and four gaps.
std::optional<double> ZelIPCAssetsController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    auto picker = imagePickerController();
    return picker ? picker->itemGap() + ZelImagePickerController::kItemSide
                  : ZelImagePickerController::kItemSide;
}

std::optional<double> ZelIPCAssetsController::tableView_heightForFooterInSection(
    platform::TableView&, long) {
    auto picker = imagePickerController();
    return picker ? picker->itemGap() : 0;
}

std::shared_ptr<platform::View> ZelIPCAssetsController::tableView_viewForFooterInSection(
    platform::TableView& table, long section) {
    // Takes its height from the method above, so the view and the space the table reserves for it
    // agree.
    auto footer = std::make_shared<platform::View>(
        platform::Rect{0, 0, table.bounds().width(),
                       tableView_heightForFooterInSection(table, section).value_or(0)});
    footer->setBackgroundColor(platform::Color::whiteColor());
    return footer;
}

// Answers whether an item may be ticked. In single selection with behavior 1 the new tick replaces
// the old one: the others are unticked and the cap isn't looked at. In other cases a cap of 0
// allows any number.
bool ZelIPCAssetsController::zelGridItemCanSelect(ZelIPCGridItem& item) {
    auto picker = imagePickerController();
    if (!picker) return false;
    if (picker->selectionMode() == ZelImagePickerController::kSingleSelection &&
        picker->selectionBehaviorInSingleSelectionMode() == 1) {
        for (const auto& other : items_) {
            if (other.get() != &item && other->selected()) other->setSelected(false);
        }
        return true;
    }
    const unsigned long long cap = picker->maximumNumberOfPhotosToBeSelected();
    if (cap == 0) return true;
    const auto ticked = static_cast<unsigned long long>(tickedCount());
    // With a cap of 9, the ninth tick finds 8 and passes; a tenth finds 9, shakes the button and
    // is refused.
    if (ticked >= cap) {
        shakeDoneButton();
        return false;
    }
    return true;
}

void ZelIPCAssetsController::zelGridItem_didChangeSelectionState(ZelIPCGridItem& item,
                                                                 bool selected) {
    const auto& asset = item.asset();
    if (selected) {
        // The test goes by address as well as by pointer, so a photo already in the list isn't
        // added twice. Appending is what keeps the ticking order.
        if (!ALAsset_ZelIPC::contains(selectedAssets_, asset)) selectedAssets_.push_back(asset);
    } else {
        // Uses the same comparison as the adding branch, so an asset is found even if the item now
        // holds a different object for it.
        selectedAssets_.erase(
            std::remove_if(selectedAssets_.begin(), selectedAssets_.end(),
                           [&](const auto& a) { return ALAsset_ZelIPC::isEqual(a, asset); }),
            selectedAssets_.end());
    }
    if (previewButton_) previewButton_->setEnabled(!selectedAssets_.empty());
}

// Sets the buttons and the prompt after a change. It reads the size of selectedAssets_, so
// zelGridItem_didChangeSelectionState must already have run for the same tick, or the title would
// be one behind.
void ZelIPCAssetsController::zelGridItem_didChangeNumberOfSelections(ZelIPCGridItem&, long long) {
    // The page's own ticks, not the process's count, which a preview resets.
    const auto ticked = static_cast<long long>(selectedAssets_.size());
    const bool any = ticked > 0;
    if (auto right = navigationItem().rightBarButtonItem()) right->setEnabled(any);
    if (doneButton_) {
        doneButton_->setEnabled(any);
        if (any) {
            auto picker = imagePickerController();
            doneButton_->setTitle(
                doneTitle(ticked, picker ? picker->maximumNumberOfPhotosToBeSelected() : 0),
                platform::control_state::Normal);
        } else {
            // The button is disabled at this point, so the plain title is set for that state; the
            // counted title stays stored for the normal state until the next tick replaces it.
            doneButton_->setTitle(kDoneTitle, platform::control_state::Disabled);
        }
    }
    updateSelectionInformation();
}

// Swings the button from 10 points right of its place to 10 points left and back. One swing takes
// 0.06 seconds each way, so four repeats last 0.48 seconds. Only the animation moves it; the
// layer's position isn't written.
void ZelIPCAssetsController::shakeDoneButton() {
    if (!doneButton_) return;
    const platform::Point at = doneButton_->layer().position();
    auto shake = platform::BasicAnimation::animationWithKeyPath("position");
    shake->setFromValue({at.x + kShakeDistance, at.y});
    shake->setToValue({at.x - kShakeDistance, at.y});
    shake->setDuration(kShakeDuration);
    shake->setAutoreverses(true);
    shake->setRepeatCount(kShakeRepeats);
    doneButton_->layer().addAnimation(shake, kShakeKey);
}
