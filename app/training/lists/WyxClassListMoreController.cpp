/*
 * Loads the user's classes with one request and shows them in a table that a search field filters
 * locally. The reply fills the full list, and each change of the search text rebuilds a second
 * list of matches from it. Row count, cells, heights and taps all go through shownClasses, so a
 * row number means the same class in each of them. The table and the page object have to exist
 * before the request starts, since the request takes the page and its reply reloads the table.
 */
#include "app/training/lists/WyxClassListMoreController.h"

#include <algorithm>
#include <cctype>

#include "app/framework/KibPageRegistry.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/training/lists/WyxClassListCell.h"
#include "app/training/lists/WyxClassListTable.h"
#include "app/training/main/WyxClassMainViewController.h"
#include "app/training/model/KibClass.h"
#include "app/training/model/KibClassList.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TemplateCellHeightCalculator.h"

namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values, which the
// bytes of Chinese text in UTF-8 would be where char is signed.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// Constructor and destructor are defined here because the header only declares the height
// calculator, and a unique_ptr needs the complete type to destroy it.
WyxClassListMoreController::WyxClassListMoreController() = default;
WyxClassListMoreController::~WyxClassListMoreController() = default;

void WyxClassListMoreController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    // Keeps the active search within this page, so that a page pushed from a search result covers
    // the search bar too.
    setDefinesPresentationContext(true);
    page_ = std::make_shared<KibPage>();
    page_->setCurrent_page(0);
    page_->setPage_size(0);
    buildTable();
    buildSearch();
    requestAllClasses();
}

void WyxClassListMoreController::buildTable() {
    tableView_ = makeClassListTable<WyxClassListCell>(*this);
    heights_ = std::make_unique<platform::TemplateCellHeightCalculator>(*tableView_);
    view()->addSubview(tableView_);
}

// Runs after buildTable, as the search bar becomes the table's header.
void WyxClassListMoreController::buildSearch() {
    searchController_ = platform::make<platform::SearchController>();
    searchController_->setDimsBackgroundDuringPresentation(false);
    // A weak reference, since this page owns the search controller and a strong one back would
    // keep both alive. The cast picks the right base among the several this class has.
    searchController_->setSearchResultsUpdater(platform::WeakRef<platform::SearchResultsUpdating>(
        static_cast<platform::SearchResultsUpdating*>(this)));
    auto& bar = *searchController_->searchBar();
    bar.setPlaceholder(kSearchHint);
    bar.setBarTintColor(classListBackground());
    bar.layer().setBorderWidth(1);
    bar.layer().setBorderColor(classListBackground());
    bar.sizeToFit();
    // Replaces the width that sizeToFit chose with the page's full width.
    bar.setFrame({0, 0, view()->bounds().width(), platform::SearchBar::kHeight});
    tableView_->setTableHeaderView(searchController_->searchBar());
}

void WyxClassListMoreController::requestAllClasses() {
    // The reply may come after the page has been closed; the weak reference then fails to lock and
    // the reply is dropped.
    platform::WeakRef<WyxClassListMoreController> weakSelf(this);
    classesRequest_ = KibHTTPEngine::sharedEngine()->revise_getClassListWithStatus(
        "1", std::nullopt, page_,
        [weakSelf](const std::shared_ptr<KibClassList>& list) {
            auto self = weakSelf.lock();
            if (!self) return;
            if (list && list->items()) {
                for (const auto& klass : *list->items()) {
                    // Empty entries are left out here, so the search, the cells and the taps can
                    // use each class without checking it.
                    if (klass) self->courseArray_.push_back(klass);
                }
            }
            self->tableView_->reloadData();
            self->hideNetworkErrorView();
        },
        [weakSelf](const OrvRequestError&) {
            if (auto self = weakSelf.lock())
                self->showNetworkErrorWithFrame(self->view()->bounds());
        });
}

// Matches the text anywhere in the class name, with both sides in lower case: "ab" finds "Class
// AB". The matches keep the order of the full list.
void WyxClassListMoreController::updateSearchResultsForSearchController(
    platform::SearchController& controller) {
    const std::string key = lowerCase(controller.searchBar()->text());
    searchCourses_.clear();
    for (const auto& klass : courseArray_) {
        const auto name = platform::Json::text(klass->class_name()).value_or("");
        if (lowerCase(name).find(key) != std::string::npos) searchCourses_.push_back(klass);
    }
    tableView_->reloadData();
}

// The search controller is checked for null because the table is built before it. An active search
// with no text still shows the full list, so opening the field does not change the rows.
const std::vector<std::shared_ptr<KibClass>>& WyxClassListMoreController::shownClasses() const {
    const bool searching = searchController_ && searchController_->isActive() &&
                           !searchController_->searchBar()->text().empty();
    return searching ? searchCourses_ : courseArray_;
}

long WyxClassListMoreController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(shownClasses().size());
}

std::shared_ptr<platform::TableViewCell>
WyxClassListMoreController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxClassListCell>(
        table.dequeueReusableCellWithIdentifier(WyxClassListCell::kIdentifier, path));
    if (!cell) return nullptr;
    cell->setSeparatorInset({});
    cell->setLayoutMargins({});
    cell->setTrainClass(shownClasses().at(static_cast<std::size_t>(path.row)));
    return cell;
}

std::optional<double> WyxClassListMoreController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    const auto& klass = shownClasses().at(static_cast<std::size_t>(path.row));
    // The callback refers to the list's own element, so it is valid only during this call while
    // the list stays unchanged. configureHeight is enough here, as the badge has no part in the
    // row's height.
    return heights_->heightForCellWithIdentifier_cacheByRow(
        WyxClassListCell::kIdentifier, path.row, [&klass](platform::TableViewCell& cell) {
            if (auto* row = dynamic_cast<WyxClassListCell*>(&cell)) row->configureHeight(*klass);
        });
}

void WyxClassListMoreController::tableView_didSelectRowAtIndexPath(platform::TableView&,
                                                                   platform::IndexPath path) {
    // Copies the pointer, so the class stays alive even if the list changes while the next page
    // opens.
    const auto klass = shownClasses().at(static_cast<std::size_t>(path.row));
    auto* navigation = navigationController();
    if (!navigation) return;
    if (klass->user_checked() == 1) {
        // A missing id is passed on as an empty text, which keeps the argument a text rather than
        // a JSON null.
        const auto id = klass->class_id().is_null() ? nlohmann::json("") : klass->class_id();
        navigation->pushViewController(
            KibPageRegistry::shared().pageWithClassName(
                "SignupDetailViewController", {{"classId", id}, {"showSignupButton", false}}),
            true);
        return;
    }
    auto page = platform::make<WyxClassMainViewController>();
    // The class is handed over before the push, so the page has it by the time its view loads.
    page->setMainClass(klass);
    navigation->pushViewController(page, true);
}

void WyxClassListMoreController::scrollViewWillBeginDragging(platform::ScrollView&) {
    // Only the keyboard goes away; the search text stays and the rows remain filtered.
    searchController_->searchBar()->resignFirstResponder();
}
