/*
 * Shows the members of one class in a table with lettered sections, and a flat result list while a
 * search is on. A successful reply adds its users to members_, sortData splits them into sections,
 * and the table is reloaded from those. Searching works on the sections already held and sends no
 * request. isSearching_ is the switch that the table callbacks share: it decides whether they read
 * searchUserArray_ or sortedUserArray_ with sectionArray_. Those arrays must therefore be complete
 * before the flag changes or reloadData runs.
 */
#include "app/people/alumni/KibAlumniViewController.h"

#include "app/framework/base/KibPageFit.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/KibUser.h"
#include "app/gateway/model/KibUserList.h"
#include "app/people/addressbook/WyxAlumniDetailViewController.h"
#include "app/people/addressbook/WyxAlumniListViewController.h"
#include "app/people/alumni/KibAlumniCell.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusOverlay.h"

namespace {

using Users = std::vector<std::shared_ptr<KibUser>>;

// Copies the pointers and not the users, so the records handed to sorting and searching are the
// same objects as in members_.
PinyinGrouping::Records recordsOf(const Users& users) {
    return PinyinGrouping::Records(users.begin(), users.end());
}

// Turns records back into users in the same order; a record that is not a KibUser is dropped, so
// the result can be shorter than the input.
Users usersOf(const PinyinGrouping::Records& records) {
    Users users;
    for (const auto& record : records) {
        if (auto user = std::dynamic_pointer_cast<KibUser>(record)) users.push_back(user);
    }
    return users;
}

// The text without its last character (a whole code point).
std::string withoutLast(const std::string& text) {
    // Works on code points because cutting one byte would split a multi-byte character: in "李a"
    // the last point starts at byte 3, which leaves "李". A single character leaves an empty
    // string.
    auto points = platform::Utf16::codePoints(text);
    // back() on an empty vector is undefined, so empty text returns early.
    if (points.empty()) return text;
    return text.substr(0, points.back().byteOffset);
}

}  // namespace

KibAlumniViewController::KibAlumniViewController() = default;
KibAlumniViewController::~KibAlumniViewController() = default;

void KibAlumniViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    isSearching_ = false;
    KibPageFit::standBelowBars(*view());
    page_ = std::make_shared<KibPage>();
    page_->setPage_size(kPageSize);
    // Pages count from 1. This replaces a page that getAlumniListRequest may have made for a
    // course set before the view loaded.
    page_->setCurrent_page(1);
    const auto screen = platform::Screen::mainScreen().bounds();
    searchBar_ = std::make_shared<platform::SearchBar>(
        platform::Rect(0, 0, screen.width(), platform::SearchBar::kHeight));
    searchBar_->setBackgroundColor(platform::Color::lightGrayColor());
    searchBar_->setPlaceholder(kSearchHint);
    searchBar_->setDelegate(platform::WeakRef<platform::SearchBarDelegate>(
        static_cast<platform::SearchBarDelegate*>(this)));
    KibPageFit::staysAtTop(*searchBar_);
    view()->addSubview(searchBar_);
    // On a screen 568 points high the table starts at 44 and gets 568 - 20 - 44 - 48 = 456 points.
    table_ = std::make_shared<PullingRefreshTableView>(
        platform::Rect(0, 44, screen.width(), screen.height() - 20 - 44 - 48),
        platform::TableViewStyle::Plain, PullingRefreshTableView::kTypeRefresh,
        platform::WeakRef<PullingRefreshTableViewDelegate>(
            static_cast<PullingRefreshTableViewDelegate*>(this)));
    table_->setBackgroundColor(platform::Color::colorWithRed(0.937, 0.937, 0.957));
    table_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    table_->setSectionIndexBackgroundColor(platform::Color::clearColor());
    table_->setSectionIndexColor(platform::Color::colorWithRed(0.286, 0.596, 0.965));
    table_->setDataSource(this);
    table_->setDelegate(this);
    // The class must be registered before the first reload, as tableView_cellForRowAtIndexPath
    // dequeues by this identifier and builds no cell itself.
    table_->registerClass<KibAlumniCell>(KibAlumniCell::kIdentifier);
    KibPageFit::fills(*table_);
    view()->addSubview(table_);
}

void KibAlumniViewController::setCourse(std::shared_ptr<KibClass> course) {
    course_ = std::move(course);
    getAlumniListRequest();
}

// Starts over from the first page. Marking the table as refreshing makes the success callback
// clear members_ before it adds the reply, so the list is replaced and not doubled.
void KibAlumniViewController::loadDataAgain() {
    page_->setCurrent_page(1);
    table_->setReachedTheEnd(false);
    table_->setIsRefreshing(true);
    getAlumniListRequest();
}

// Pull to refresh is the one optional operation answered here; the table is told no for the
// others, including any loading of further pages.
bool KibAlumniViewController::respondsTo(Operation operation) const {
    return operation == Operation::DidStartRefreshing;
}

void KibAlumniViewController::pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) {
    page_->setCurrent_page(1);
    table.setReachedTheEnd(false);
    getAlumniListRequest();
}

void KibAlumniViewController::getAlumniListRequest() {
    // setCourse can come before viewDidLoad, so the request makes its own first page when there is
    // none yet.
    if (!page_) {
        page_ = std::make_shared<KibPage>();
        page_->setPage_size(kPageSize);
        page_->setCurrent_page(1);
    }
    // Stays empty when no course is set or its class_id has no text form; the request is sent all
    // the same.
    const auto classId = course_ ? platform::Json::text(course_->class_id()) : std::nullopt;
    // The callbacks hold the screen weakly: a reply that arrives after it is gone finds no self
    // and does nothing.
    platform::WeakRef<KibAlumniViewController> weakSelf(this);
    getUserListRequest_ = KibHTTPEngine::sharedEngine()->getUserListWithClassId(
        classId, page_,
        [weakSelf](const std::shared_ptr<KibUserList>& list) {
            auto self = weakSelf.lock();
            if (!self) return;
            // During a refresh the reply replaces the list; otherwise its users are appended to
            // those already held.
            if (self->table_->isRefreshing()) self->members_.clear();
            const auto current = list && list->page()
                                     ? platform::Json::integer(list->page()->current_page())
                                     : std::nullopt;
            // Moves on to the page after the one the server reports: 3 gives 4, and a reply
            // without a page number counts as page 1 and gives 2.
            self->page_->setCurrent_page(current.value_or(1) + 1);
            const Users users = list && list->users() ? *list->users() : Users();
            // A page that is not full is the last one: 120 users against a page size of 400000 end
            // the list. A missing user list counts as zero users and ends it too.
            if (static_cast<long long>(users.size()) < kPageSize)
                self->table_->setReachedTheEnd(true);
            self->members_.insert(self->members_.end(), users.begin(), users.end());
            // Sorts all members again and not just the new ones, since a new user may belong in
            // any section, including one that did not exist before.
            const auto sections = TemplateViewController::sortData(recordsOf(self->members_), 2);
            self->sortedUserArray_.clear();
            for (const auto& group : sections.dataArray) {
                self->sortedUserArray_.push_back(usersOf(group));
            }
            // Titles and sections come from the same sort and are replaced together, so index i in
            // one matches index i in the other when the table reloads.
            self->sectionArray_ = sections.sectionArray;
            self->showEmptyViewWhen(
                self->sectionArray_.empty(), self->view()->frame(),
                platform::Bundle::main().localizedStringForKey(kNoAlumniKey, kNoAlumniKey));
            self->table_->reloadData();
            self->table_->tableViewDidFinishedLoading();
            platform::StatusOverlay::dismiss();
            self->hideNetworkErrorView();
        },
        [weakSelf](const OrvRequestError& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            // Failures leave members_ and the sections as they were. A network error covers the
            // view with the retry page, a restricted class shows its message and leaves the
            // screen, and other errors just end the loading state.
            if (error.messageCode() == OrvHTTPEngine::kNetworkErrorCode) {
                self->showNetworkErrorWithFrame(self->view()->frame());
            } else if (error.messageCode() == WyxAlumniListViewController::kRestrictedCode) {
                platform::StatusOverlay::showErrorWithStatus(
                    WyxAlumniListViewController::kRestricted);
                if (auto* navigation = self->navigationController()) {
                    navigation->popViewControllerAnimated(true);
                }
            } else {
                self->table_->tableViewDidFinishedLoading();
                self->hideNetworkErrorView();
            }
        });
}

// Searches the sorted sections and not members_, so the matches keep section order; they land in
// one flat list without sections.
void KibAlumniViewController::search(const std::string& key) {
    std::vector<PinyinGrouping::Records> groups;
    for (const auto& section : sortedUserArray_) groups.push_back(recordsOf(section));
    searchUserArray_ = usersOf(TemplateViewController::searchUserWithKey(key, groups));
}

void KibAlumniViewController::showSearch(const std::string& key) {
    // The matches must be stored before the flag is set and the table reloads, or the callbacks
    // would show the results of the previous search.
    search(key);
    isSearching_ = true;
    table_->reloadData();
}

// Runs before the bar's text changes, so the coming text is worked out here: an insertion is added
// to the end, and "zh" plus "a" searches for "zha". An empty replacement means a deletion.
bool KibAlumniViewController::searchBar_shouldChangeTextInRange(platform::SearchBar& bar,
                                                                platform::Utf16Range,
                                                                const std::string& replacement) {
    if (!replacement.empty()) {
        showSearch(bar.text() + replacement);
        return true;
    }
    if (bar.text().empty()) return false;
    const std::string shorter = withoutLast(bar.text());
    // Deleting the last character starts no search; searchBar_textDidChange then sees the empty
    // text and brings the sections back.
    if (!shorter.empty()) showSearch(shorter);
    return true;
}

void KibAlumniViewController::searchBar_textDidChange(platform::SearchBar&,
                                                      const std::string& text) {
    // Text that is not empty was already handled before the change, so this reacts to a cleared
    // bar alone.
    if (!text.empty()) return;
    isSearching_ = false;
    table_->reloadData();
}

void KibAlumniViewController::searchBarSearchButtonClicked(platform::SearchBar& bar) {
    showSearch(bar.text());
}

long KibAlumniViewController::numberOfSectionsInTableView(platform::TableView&) {
    return isSearching_ ? 1 : static_cast<long>(sortedUserArray_.size());
}

long KibAlumniViewController::tableView_numberOfRowsInSection(platform::TableView&, long section) {
    if (isSearching_) return static_cast<long>(searchUserArray_.size());
    // at() throws for a section outside the array, so the count from numberOfSectionsInTableView
    // and this array must agree.
    return static_cast<long>(sortedUserArray_.at(static_cast<std::size_t>(section)).size());
}

// Maps a table position to a user in the list now shown. The section is ignored during a search,
// and a position outside the data gives null instead of throwing.
std::shared_ptr<KibUser> KibAlumniViewController::memberAt(platform::IndexPath path) const {
    const auto row = static_cast<std::size_t>(path.row);
    if (isSearching_) return row < searchUserArray_.size() ? searchUserArray_[row] : nullptr;
    const auto section = static_cast<std::size_t>(path.section);
    if (section >= sortedUserArray_.size() || row >= sortedUserArray_[section].size()) {
        return nullptr;
    }
    return sortedUserArray_[section][row];
}

std::shared_ptr<platform::TableViewCell> KibAlumniViewController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<KibAlumniCell>(
        table.dequeueReusableCellWithIdentifier(KibAlumniCell::kIdentifier));
    if (cell) cell->setUser(memberAt(path));
    return cell;
}

std::optional<double> KibAlumniViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return kRowHeight;
}

std::optional<double> KibAlumniViewController::tableView_heightForHeaderInSection(
    platform::TableView&, long) {
    // Height 0 hides the header during a search, matching the null view returned for it.
    return isSearching_ ? 0 : kHeaderHeight;
}

std::shared_ptr<platform::View> KibAlumniViewController::tableView_viewForHeaderInSection(
    platform::TableView&, long section) {
    if (isSearching_) return nullptr;
    auto header = std::make_shared<platform::View>(platform::Rect(0, 0, 320, kHeaderHeight));
    header->setBackgroundColor(platform::Color::colorWithWhite(0.941));
    auto title = std::make_shared<platform::Label>(platform::Rect(10, 0, 20, kHeaderHeight));
    title->setFont(platform::Font::systemFontOfSize(15));
    title->setTextColor(platform::Color::colorWithWhite(0.196));
    title->setText(sectionArray_.at(static_cast<std::size_t>(section)));
    header->addSubview(title);
    return header;
}

std::vector<std::string> KibAlumniViewController::sectionIndexTitlesForTableView(
    platform::TableView&) {
    return isSearching_ ? std::vector<std::string>() : sectionArray_;
}

void KibAlumniViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    // The member is looked up in the list now shown, so a tap on a search result opens that result
    // and not the row at the same position in the sections.
    WyxAlumniDetailViewController::pushOn(navigationController(), course_, memberAt(path));
}

// This controller is the table's scroll delegate, so the table learns of its own scrolling through
// these two forwards; without them a pull would not be noticed.
void KibAlumniViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    table_->tableViewDidScroll(scrollView);
}

void KibAlumniViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
    table_->tableViewDidEndDragging(scrollView);
}

void KibAlumniViewController::scrollViewWillBeginDragging(platform::ScrollView&) {
    // Dragging the list puts the keyboard away and leaves the search and its results in place.
    searchBar_->resignFirstResponder();
}
