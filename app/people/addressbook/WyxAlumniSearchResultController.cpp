/*
 * Filters the members handed in through setUsers by the typed text, sorts the matches and shows
 * them as table rows. A change in the search bar runs matching over users_, then arrange sorts the
 * result, and its callback replaces searchUsers_ and reloads the table. The row, height and tap
 * methods read searchUsers_ through memberAt, so they agree on who stands at a row. viewDidLoad
 * must run before setUsers or a search result arrives, since both reload the table it builds.
 */
#include "app/people/addressbook/WyxAlumniSearchResultController.h"

#include <algorithm>
#include <cctype>

#include "app/gateway/model/KibUser.h"
#include "app/people/addressbook/WyxAlumniDetailViewController.h"
#include "app/people/addressbook/WyxAlumniListCell.h"
#include "app/people/addressbook/WyxAlumniListViewController.h"
#include "app/session/extensions/UITableView_Category.h"
#include "platform/foundation/Json.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TemplateCellHeightCalculator.h"

namespace {

std::string lowerCase(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // the bytes of non-ASCII text have wherever char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// Constructor and destructor are defined here, where TemplateCellHeightCalculator is complete: the
// header only declares it, and the unique_ptr to it needs the full type to delete it.
WyxAlumniSearchResultController::WyxAlumniSearchResultController() = default;
WyxAlumniSearchResultController::~WyxAlumniSearchResultController() = default;

void WyxAlumniSearchResultController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    tableView_ = std::make_shared<platform::TableView>(view()->bounds());
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(platform::Color::colorWithWhite(0.961));
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    // The cell is registered under the class name that the row and height methods later ask for; a
    // different name there would find no cell.
    UITableView_Category::registerNib(*tableView_, WyxAlumniListCell::kClassName);
    heights_ = std::make_unique<platform::TemplateCellHeightCalculator>(*tableView_);
    view()->addSubview(tableView_);
}

void WyxAlumniSearchResultController::setUsers(std::vector<std::shared_ptr<KibUser>> users) {
    // Replaces the pool that searches draw from, not the rows shown: searchUsers_ stays as it is
    // until the next search has been sorted.
    users_ = std::move(users);
    tableView_->reloadData();
}

std::vector<std::shared_ptr<KibUser>> WyxAlumniSearchResultController::matching(
    const std::vector<std::shared_ptr<KibUser>>& users, const std::string& text) {
    std::vector<std::shared_ptr<KibUser>> found;
    if (text.empty()) return found;
    const std::string key = lowerCase(text);
    for (const auto& user : users) {
        // A null member, or one whose name is not text, is passed over. With "LI" typed the key is
        // "li", found in "li lei" from "Li Lei", so that member is kept.
        const auto name = user ? platform::Json::text(user->name()) : std::nullopt;
        if (name && lowerCase(*name).find(key) != std::string::npos) found.push_back(user);
    }
    return found;
}

void WyxAlumniSearchResultController::updateSearchResultsForSearchController(
    platform::SearchController& controller) {
    // Each change filters the whole of users_ again rather than the last matches, so deleting a
    // letter brings members back.
    arrange(matching(users_, controller.searchBar()->text()), selectIndex_);
}

void WyxAlumniSearchResultController::sortByKeyNum(unsigned long mode) {
    // Sorts the current matches again without filtering. The mode is not stored: the next text
    // change sorts by selectIndex_, so an order meant to last must be set there too.
    arrange(searchUsers_, mode);
}

// The rows shown stay until their replacement is sorted: the table and its rows change in one
// step, back on the main loop.
void WyxAlumniSearchResultController::arrange(const std::vector<std::shared_ptr<KibUser>>& users,
                                              unsigned long mode) {
    // The callback holds only a weak reference, so a sort that finishes after the controller is
    // gone is dropped.
    platform::WeakRef<WyxAlumniSearchResultController> weakSelf(this);
    arrangement_.arrange(users, mode, [weakSelf](std::vector<std::shared_ptr<KibUser>> sorted) {
        auto self = weakSelf.lock();
        if (!self) return;
        self->searchUsers_ = std::move(sorted);
        self->tableView_->reloadData();
    });
}

long WyxAlumniSearchResultController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(searchUsers_.size());
}

std::shared_ptr<platform::TableViewCell>
WyxAlumniSearchResultController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                 platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxAlumniListCell>(
        table.dequeueReusableCellWithIdentifier(WyxAlumniListCell::kClassName));
    if (cell) cell->setUser(memberAt(path));
    return cell;
}

std::shared_ptr<KibUser> WyxAlumniSearchResultController::memberAt(platform::IndexPath path) const {
    // A negative row turns into a huge unsigned number, so the one comparison below covers both
    // ends. With three matches, rows 0 to 2 give a member, and 3 or -1 gives null.
    const auto row = static_cast<std::size_t>(path.row);
    return row < searchUsers_.size() ? searchUsers_[row] : nullptr;
}

std::optional<double> WyxAlumniSearchResultController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    const auto user = memberAt(path);
    return WyxAlumniListViewController::rowHeightFor(
        heights_->heightForCellWithIdentifier_cacheByIndexPath(
            WyxAlumniListCell::kClassName, path, [&user](platform::TableViewCell& cell) {
                // The measuring cell is filled with the same member as the visible one, so the
                // height fits that member's text.
                if (auto* row = dynamic_cast<WyxAlumniListCell*>(&cell)) row->setUser(user);
            }));
}

void WyxAlumniSearchResultController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                        platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    auto user = memberAt(path);
    // A row with no member behind it is deselected but opens nothing.
    if (user) WyxAlumniDetailViewController::pushOn(navVC_.lock().get(), course_, user);
}

void WyxAlumniSearchResultController::scrollViewWillBeginDragging(platform::ScrollView&) {
    // Dragging the results puts the keyboard away. The search controller is held weakly and may
    // already be gone.
    if (auto search = searchVC_.lock()) search->searchBar()->resignFirstResponder();
}
