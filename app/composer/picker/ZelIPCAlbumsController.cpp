/*
 * Fills a table with the library's albums and opens a grid page for the one tapped. Loading starts
 * in didCreate and runs again on each library change: loadAssetsGroups empties groups_, then
 * insertAssetsGroup sorts in each album the library reports and reloads the table. The table reads
 * its rows straight from groups_, so a row number is an index into that vector. Cancelling and
 * load errors go to the picker, which is held weakly and locked again at each use.
 */
#include "app/composer/picker/ZelIPCAlbumsController.h"

#include <algorithm>

#include "app/composer/picker/ZelIPCAssetsController.h"
#include "app/composer/picker/ZelImagePickerController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/AssetsGroup.h"
#include "platform/media/AssetsLibrary.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Toolbar.h"

namespace {

constexpr const char* kCell = "Cell";

// Scales the picture into a square of the given side, stretching it if it isn't square itself. A
// null image returns before a context is begun, so each begin keeps its matching end.
std::shared_ptr<const platform::Image> drawnInto(
    const std::shared_ptr<const platform::Image>& image, double side) {
    if (!image) return nullptr;
    platform::Graphics::beginImageContext({side, side});
    image->drawInRect({0, 0, side, side});
    auto drawn = platform::Graphics::getImageFromCurrentImageContext();
    platform::Graphics::endImageContext();
    return drawn;
}

}  // namespace

ZelIPCAlbumsController::ZelIPCAlbumsController(platform::WeakRef<ZelImagePickerController> picker)
    : picker_(std::move(picker)) {}

// The library observer is registered with this object as its key, so this call takes it off again.
ZelIPCAlbumsController::~ZelIPCAlbumsController() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void ZelIPCAlbumsController::didCreate() {
    ViewController::didCreate();
    // Loading begins before viewDidLoad has made the table, which is why insertAssetsGroup tests
    // table_ before reloading it.
    loadAssetsGroups();
}

void ZelIPCAlbumsController::viewDidLoad() {
    ViewController::viewDidLoad();
    auto picker = imagePickerController();
    setTitle(platform::Bundle::main().localizedStringForKey("ZelIPC.Albums", "Albums"));
    navigationItem().setLeftBarButtonItem(platform::BarButtonItem::withSystemItem(
        platform::BarButtonSystemItem::Cancel, this, &ZelIPCAlbumsController::cancel));
    table_ = std::make_shared<platform::TableView>(view()->bounds());
    table_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                platform::autoresizing::FlexibleHeight);
    table_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(this));
    table_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(this));
    table_->setTableFooterView(std::make_shared<platform::View>());
    table_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    table_->registerFactory(kCell, [](const std::string& id) {
        return std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Value1, id);
    });
    view()->addSubview(table_);
    platform::Application::sharedApplication().setStatusBarStyle(platform::StatusBarStyle::Default,
                                                                 true);
    // The handler holds the page weakly, so the notification center doesn't keep a closed page
    // alive.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, platform::ALAssetsLibraryChangedNotification, nullptr,
        [weak = platform::WeakRef<ZelIPCAlbumsController>(this)](const platform::Notification&) {
            if (auto page = weak.lock()) page->loadAssetsGroups();
        });
}

void ZelIPCAlbumsController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // The grid page can show the toolbar on the same navigation controller, so it is hidden again
    // on coming back here.
    if (auto* nav = navigationController()) nav->setToolbarHidden(true, true);
}

void ZelIPCAlbumsController::loadAssetsGroups() {
    // Emptied first because the enumeration reports the albums from the start again; without this
    // a reload would add them to the old ones.
    groups_.clear();
    platform::WeakRef<ZelIPCAlbumsController> weak(this);
    ZelImagePickerController::defaultAssetsLibrary()->enumerateGroupsWithTypes(
        platform::assets_group_type::All,
        [weak](const std::shared_ptr<platform::AssetsGroup>& group, bool& stop) {
            auto page = weak.lock();
            if (!page) {
                // With the page gone there is no list left to fill, so the enumeration is told to
                // end early.
                stop = true;
                return;
            }
            if (group && group->numberOfAssets() > 0) page->insertAssetsGroup(group);
        },
        [weak](const std::string& error) {
            KIB_LOG_ERROR("A problem occured. Error: " + error);
            auto page = weak.lock();
            if (auto picker = page ? page->imagePickerController() : nullptr)
                picker->didFail(error);
        });
}

// Keeps groups_ in falling order of type(), with the saved photos in front if the picker wants
// them there. With types 8 and 2 in the list, an arriving 4 stops at the 2 and goes in before it,
// giving 8, 4, 2. An album of an equal type goes after those already present.
void ZelIPCAlbumsController::insertAssetsGroup(
    const std::shared_ptr<platform::AssetsGroup>& group) {
    auto picker = imagePickerController();
    const bool onTop = picker && picker->shouldShowSavedPhotosOnTop();
    const auto type = group->type();
    const auto saved = platform::assets_group_type::SavedPhotos;
    if (type == saved && onTop) {
        groups_.insert(groups_.begin(), group);
    } else {
        const auto copy = groups_;
        bool placed = false;
        for (std::size_t i = 0; i < copy.size(); ++i) {
            // The saved album pinned at the front is outside the type order, so nothing may be
            // placed before it.
            if (onTop && copy[i]->type() == saved) continue;
            if (copy[i]->type() < type) {
                groups_.insert(groups_.begin() + static_cast<std::ptrdiff_t>(i), group);
                placed = true;
                break;
            }
        }
        // Reached when no listed album has a smaller type, an empty list included. The search
        // keeps the same group object from being appended twice.
        if (!placed && std::find(groups_.begin(), groups_.end(), group) == groups_.end())
            groups_.push_back(group);
    }
    if (table_) table_->reloadData();
}

long ZelIPCAlbumsController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(groups_.size());
}

std::shared_ptr<platform::TableViewCell> ZelIPCAlbumsController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCell);
    const auto& group = groups_.at(static_cast<std::size_t>(path.row));
    // Set before the count is read, so that the number shown in the row covers photos only.
    group->setAssetsFilter(platform::AssetsFilter::AllPhotos);
    cell->textLabel()->setText(group->name());
    cell->detailTextLabel()->setText(std::to_string(group->numberOfAssets()));
    cell->imageView()->setImage(drawnInto(group->posterImage(), kPosterSide));
    cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

std::optional<double> ZelIPCAlbumsController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return kRowHeight;
}

void ZelIPCAlbumsController::tableView_didSelectRowAtIndexPath(platform::TableView&,
                                                               platform::IndexPath path) {
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= groups_.size()) return;
    auto grid = platform::make<ZelIPCAssetsController>(picker_);
    // The group must be set before the push, because the grid page reads its title and photos from
    // it in viewDidLoad.
    grid->setAssetsGroup(groups_[static_cast<std::size_t>(path.row)]);
    if (auto* nav = navigationController()) nav->pushViewController(grid, true);
}

void ZelIPCAlbumsController::cancel() {
    if (auto picker = imagePickerController()) picker->didCancelPickingAssets();
}
