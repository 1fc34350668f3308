/*
 * Loads members from the gateway page by page and lists them grouped by company, with a search by
 * name. A reply runs through replied, which turns the items into users and has groupData put them
 * in currentArray_; allArray_ takes a copy. The table reads currentArray_ alone, while a search
 * filters allArray_ and rebuilds currentArray_ from the hits, so clearing the text brings the
 * loaded list back. Code that changes currentArray_ must reload the table, as its sections and
 * rows are counted from it. Asynchronous answers reach the page through weak references.
 */
#include "app/people/addressbook/AddressBookViewController.h"

#include <algorithm>
#include <cmath>

#include "app/framework/base/PinyinGrouping.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibUser.h"
#include "app/people/addressbook/WyxAddressBookCell.h"
#include "app/people/addressbook/WyxAlumniDetailViewController.h"
#include "app/session/extensions/UITableView_Category.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshAutoNormalFooter.h"
#include "platform/ui/RefreshNormalHeader.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TemplateCellHeightCalculator.h"

namespace {

std::string text(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

}  // namespace

AddressBookViewController::AddressBookViewController() = default;
AddressBookViewController::~AddressBookViewController() = default;

// Companies are matched by their exact text, and users without one share a group with an empty
// name. Members keep the order they came in.
AddressBookViewController::Groups AddressBookViewController::groupsOf(const Users& users) {
    Groups groups;
    for (const auto& user : users) {
        if (!user) continue;
        const std::string company = text(user->companyName());
        auto found = std::find_if(groups.begin(), groups.end(), [&company](const auto& group) {
            return group->companyName() == company;
        });
        if (found == groups.end()) {
            auto group = std::make_shared<AddressBookModel>();
            group->setIndex(PinyinGrouping::initialOf(company));
            group->setCompanyName(company);
            groups.push_back(group);
            // push_back may move the vector's storage, which leaves the earlier iterator invalid,
            // so it is taken again from the new end.
            found = groups.end() - 1;
        }
        (*found)->array().push_back(user);
    }
    // Stable, so companies with the same initial stay in order of first appearance: initials B, A,
    // B from companies X, Y, Z give Y, X, Z.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a->index() < b->index(); });
    return groups;
}

// Matches the text as an exact, case-sensitive part of the name and returns the hits as one flat
// list, which groupData groups again. A user whose name gives no text is left out. The groups hold
// no null users, as groupsOf drops them.
AddressBookViewController::Users AddressBookViewController::named(const Groups& groups,
                                                                  const std::string& text) {
    Users found;
    for (const auto& group : groups) {
        for (const auto& user : group->array()) {
            const auto name = platform::Json::text(user->name());
            if (name && name->find(text) != std::string::npos) found.push_back(user);
        }
    }
    return found;
}

void AddressBookViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    const double width = view()->bounds().width();
    searchBar_ = std::make_shared<platform::SearchBar>(
        platform::Rect(0, 0, width, platform::SearchBar::kHeight));
    searchBar_->setPlaceholder(kSearchHint);
    searchBar_->setDelegate(platform::WeakRef<platform::SearchBarDelegate>(
        static_cast<platform::SearchBarDelegate*>(this)));
    searchBar_->setShowsCancelButton(false);
    view()->addSubview(searchBar_);
    tableView_ = std::make_shared<platform::TableView>(
        platform::Rect(0, platform::SearchBar::kHeight, width,
                       view()->bounds().height() - platform::SearchBar::kHeight),
        platform::TableViewStyle::Grouped);
    // Stays hidden until replied has the first answer to show.
    tableView_->setHidden(true);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    UITableView_Category::registerNib(*tableView_, WyxAddressBookCell::kClassName);
    heights_ = std::make_unique<platform::TemplateCellHeightCalculator>(*tableView_);
    auto header = platform::RefreshNormalHeader::headerWithRefreshingTarget(
        this, &AddressBookViewController::refreshData);
    header->lastUpdatedTimeLabel()->setHidden(true);
    tableView_->setMj_header(header);
    view()->addSubview(tableView_);
    platform::WeakRef<AddressBookViewController> weakSelf(this);
    // The weak reference covers a page closed during the delay. The header can be gone as well,
    // since replied removes it.
    platform::RunLoop::main().postAfter(kFirstRefreshDelay, [weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->tableView_->mj_header()) self->tableView_->mj_header()->beginRefreshing();
    });
}

void AddressBookViewController::refreshData() {
    currentPage_ = 1;
    if (auto& footer = tableView_->mj_footer()) footer->resetNoMoreData();
    getData(true);
}

void AddressBookViewController::getNextPage() {
    ++currentPage_;
    getData(false);
}

void AddressBookViewController::getData(bool) {
    const auto classId = course_ ? platform::Json::text(course_->class_id()) : std::nullopt;
    platform::WeakRef<AddressBookViewController> weakSelf(this);
    request_ = KibHTTPEngine::sharedEngine()->getAddressBook(
        classId, static_cast<int>(currentPage_),
        [weakSelf](const KibHTTPEngine::Payload& reply) {
            // An absent payload becomes a JSON null, which replied treats as a reply without
            // members.
            if (auto self = weakSelf.lock()) self->replied(reply.value_or(nullptr));
        },
        [weakSelf](const OrvRequestError& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->endRefreshing();
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
}

// Stops whichever of the two indicators is running. Either may be missing: the header after the
// first reply, the footer before one with members.
void AddressBookViewController::endRefreshing() {
    if (auto& header = tableView_->mj_header(); header && header->isRefreshing()) {
        header->endRefreshing();
    }
    if (auto& footer = tableView_->mj_footer(); footer && footer->isRefreshing()) {
        footer->endRefreshing();
    }
}

void AddressBookViewController::replied(const nlohmann::json& reply) {
    // Has to come before the header is removed, or its running refresh could no longer be reached.
    endRefreshing();
    tableView_->setMj_header(nullptr);
    Users users;
    const auto* items = reply.is_object() ? platform::Json::member(reply, "items") : nullptr;
    if (items && items->is_array()) {
        for (const auto& item : *items) {
            // Entries that are not objects are skipped; a missing list, or one that is no array,
            // gives no users at all.
            if (item.is_object()) users.push_back(makeModel<KibUser>(item));
        }
    }
    // groupData returns a reference to currentArray_, so this copies the list of groups. The
    // groups themselves are shared, but a search builds new ones and leaves these untouched.
    allArray_ = groupData(users);
    if (!allArray_.empty() && !tableView_->mj_footer()) {
        tableView_->setMj_footer(platform::RefreshAutoNormalFooter::footerWithRefreshingTarget(
            this, &AddressBookViewController::getNextPage));
    }
    const auto* page = reply.is_object() ? platform::Json::member(reply, "page") : nullptr;
    const auto total = page ? platform::Json::number(*page, "total_size") : std::nullopt;
    const auto size = page ? platform::Json::number(*page, "page_size") : std::nullopt;
    // A page size of zero would divide by zero; without usable numbers the footer is left as it
    // is.
    if (total && size && *size > 0 && tableView_->mj_footer()) {
        // 45 members at 20 a page give 2.25, rounded up to 3, so page 3 is the last. Dividing as
        // float keeps the fraction that whole numbers would drop.
        const double pages = std::ceil(static_cast<float>(*total) / static_cast<float>(*size));
        if (static_cast<double>(currentPage_) >= pages) {
            tableView_->mj_footer()->endRefreshingWithNoMoreData();
        }
    }
    tableView_->reloadData();
    tableView_->setHidden(false);
    showEmptyViewWhen(allArray_.empty(), view()->bounds(), kEmpty);
}

const AddressBookViewController::Groups& AddressBookViewController::groupData(const Users& users) {
    currentArray_ = groupsOf(users);
    return currentArray_;
}

void AddressBookViewController::searchKeyword(const std::string& text) {
    // Drops a call that arrives while another is still in progress, for instance one set off by
    // changing the search bar.
    if (isBusy_) return;
    isBusy_ = true;
    searchBar_->setShowsCancelButton(true, true);
    // An empty text takes its own path: named would match it against every name but lose users
    // without one.
    if (!text.empty()) {
        groupData(named(allArray_, text));
    } else {
        currentArray_ = allArray_;
    }
    tableView_->reloadData();
    isBusy_ = false;
}

void AddressBookViewController::searchBar_textDidChange(platform::SearchBar&,
                                                        const std::string& text) {
    searchKeyword(text);
}

void AddressBookViewController::searchBarSearchButtonClicked(platform::SearchBar& bar) {
    searchKeyword(bar.text());
    // Comes after searchKeyword, which shows the cancel button again.
    bar.setShowsCancelButton(false, true);
    bar.resignFirstResponder();
}

void AddressBookViewController::searchBarCancelButtonClicked(platform::SearchBar& bar) {
    bar.setText("");
    searchKeyword("");
    bar.setShowsCancelButton(false, true);
    bar.resignFirstResponder();
}

long AddressBookViewController::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<long>(currentArray_.size());
}

long AddressBookViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                long section) {
    // The at call throws for a section out of range, whereas memberAt answers null.
    return static_cast<long>(currentArray_.at(static_cast<std::size_t>(section))->array().size());
}

std::shared_ptr<KibUser> AddressBookViewController::memberAt(platform::IndexPath path) const {
    // A negative index turns into a huge unsigned number, so the one comparison catches it too.
    const auto section = static_cast<std::size_t>(path.section);
    if (section >= currentArray_.size()) return nullptr;
    const auto& members = currentArray_[section]->array();
    const auto row = static_cast<std::size_t>(path.row);
    return row < members.size() ? members[row] : nullptr;
}

std::shared_ptr<platform::TableViewCell> AddressBookViewController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxAddressBookCell>(
        table.dequeueReusableCellWithIdentifier(WyxAddressBookCell::kClassName));
    if (cell) cell->setUser(memberAt(path));
    return cell;
}

std::optional<double> AddressBookViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    const auto user = memberAt(path);
    return heights_->heightForCellWithIdentifier_cacheByIndexPath(
        WyxAddressBookCell::kClassName, path, [&user](platform::TableViewCell& cell) {
            // Fills the measuring cell the same way as a shown one, so the height fits the same
            // content.
            if (auto* row = dynamic_cast<WyxAddressBookCell*>(&cell)) row->setUser(user);
        });
}

std::optional<double> AddressBookViewController::tableView_heightForHeaderInSection(
    platform::TableView&, long) {
    // The smallest height the table takes, so no header shows.
    return 0.1;
}

std::optional<double> AddressBookViewController::tableView_heightForFooterInSection(
    platform::TableView&, long) {
    return 10;
}

void AddressBookViewController::tableView_didSelectRowAtIndexPath(platform::TableView&,
                                                                  platform::IndexPath path) {
    searchBar_->resignFirstResponder();
    WyxAlumniDetailViewController::pushOn(navigationController(), course_, memberAt(path));
}
