/*
 * Runs the class address book page: it requests the members, puts them in the chosen order and
 * feeds them to the table, the detail page and the search. viewDidLoad builds the views and posts
 * the first request, whose success handler fills users_ and hands the current mode to
 * sortByKeyNum. That method either has arrangement_ order users_ or requests the server's groups.
 * selectIndex_ changes only in the handler that delivers the new rows, and the table methods read
 * it through inGroupMode to choose between users_ and userGroups_. Callbacks hold the page weakly
 * and do nothing once it is gone.
 */
#include "app/people/addressbook/WyxAlumniListViewController.h"

#include "app/framework/controls/WyxPopUpView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/KibUser.h"
#include "app/gateway/model/KibUserGroup.h"
#include "app/gateway/model/KibUserList.h"
#include "app/people/addressbook/WyxAlumniDetailViewController.h"
#include "app/people/addressbook/WyxAlumniListCell.h"
#include "app/people/addressbook/WyxAlumniSearchResultController.h"
#include "app/session/extensions/UITableView_Category.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TemplateCellHeightCalculator.h"

namespace {

// Shared by the search bar's fill and its border, so the one-point border blends into the bar.
platform::Color barTint() {
    return platform::Color::colorWithRed(0.937, 0.937, 0.957);
}

}  // namespace

// Both are defined here because the header only forward-declares the height calculator, and
// destroying a unique_ptr to it needs the complete type.
WyxAlumniListViewController::WyxAlumniListViewController() = default;
WyxAlumniListViewController::~WyxAlumniListViewController() = default;

void WyxAlumniListViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    // initData has to come before the request, which sends page_, and initView before the reply,
    // which uses tableView_ and searchController_.
    initNav();
    initData();
    initView();
    platform::WeakRef<WyxAlumniListViewController> weakSelf(this);
    // The request is posted to the main loop, so viewDidLoad returns before it starts. The weak
    // reference covers a page closed within the delay.
    platform::RunLoop::main().postAfter(kFirstRequestDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->getAlumniListRequest();
    });
}

void WyxAlumniListViewController::initNav() {
    setLeftBarButtonBack();
    navigationItem().setTitle(kTitle);
    sortButton_ = platform::Button::buttonWithType(platform::ButtonType::System);
    sortButton_->setTitle(std::string(kSortTitle), platform::control_state::Normal);
    sortButton_->setTintColor(platform::Color::whiteColor());
    sortButton_->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    sortButton_->titleLabel()->setFont(platform::Font::systemFontOfSize(18));
    // Sizing comes after the title and font, since both determine how large the button has to be.
    sortButton_->sizeToFit();
    sortButton_->addTarget(this, &WyxAlumniListViewController::togglePopUpView,
                           platform::control_events::TouchUpInside);
    navigationItem().setRightBarButtonItem(platform::BarButtonItem::withCustomView(sortButton_));
}

// The whole class is asked for as page 1 with kPageSize entries; no later page is requested.
void WyxAlumniListViewController::initData() {
    page_ = std::make_shared<KibPage>();
    page_->setPage_size(kPageSize);
    page_->setCurrent_page(1);
    users_.clear();
    // The position of a title is the mode number: the menu reports the picked row and sortByKeyNum
    // takes it as the mode, so reordering these titles changes what each one does.
    items_ = {"地域排序", "公司排序", "部门排序", "分组排序"};
}

void WyxAlumniListViewController::initView() {
    tableView_ = std::make_shared<platform::TableView>(view()->bounds());
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(platform::Color::colorWithWhite(0.961));
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    // The cell has to be registered under the same identifier that the cell and height methods use
    // later.
    UITableView_Category::registerNib(*tableView_, WyxAlumniListCell::kClassName);
    heights_ = std::make_unique<platform::TemplateCellHeightCalculator>(*tableView_);
    view()->addSubview(tableView_);
    // tableView_ has to exist by now, because buildSearch installs the search bar as its header.
    buildSearch();
    // Search results are presented within this page, so a detail page pushed from them can cover
    // them.
    setDefinesPresentationContext(true);
}

// Creates the results page first, because the search controller is constructed around it, and then
// links the two. The results page gets its members later, in willPresentSearchController.
void WyxAlumniListViewController::buildSearch() {
    results_ = platform::make<WyxAlumniSearchResultController>();
    searchController_ = platform::make<platform::SearchController>(results_);
    searchController_->setSearchResultsUpdater(
        platform::WeakRef<platform::SearchResultsUpdating>(results_));
    // The cast picks the search delegate interface out of the several bases this class has.
    searchController_->setDelegate(platform::WeakRef<platform::SearchControllerDelegate>(
        static_cast<platform::SearchControllerDelegate*>(this)));
    searchController_->setDimsBackgroundDuringPresentation(true);
    results_->setSearchVC(searchController_);
    auto& bar = *searchController_->searchBar();
    bar.setBarTintColor(barTint());
    bar.layer().setBorderWidth(1);
    bar.layer().setBorderColor(barTint());
    bar.setPlaceholder(kSearchHint);
    bar.setTintColor(platform::Color::fromRGB255(3, 169, 244));
    bar.setFrame({0, 0, view()->bounds().width(), platform::SearchBar::kHeight});
    // The bar stays hidden until the first member list arrives, as there is nothing to search
    // before that.
    bar.setHidden(true);
    tableView_->setTableHeaderView(searchController_->searchBar());
}

// Both requests take their class id from here. Without a course, or with an id that has no text,
// it is empty.
std::string WyxAlumniListViewController::classId() const {
    return course_ ? platform::Json::text(course_->class_id()).value_or("") : "";
}

// The first tap also builds the menu, through sortMenu.
void WyxAlumniListViewController::togglePopUpView() {
    auto& menu = sortMenu();
    if (menu.isShow()) {
        menu.hide();
    } else {
        menu.show();
    }
}

// Builds the menu on first use and returns the same one afterwards. The list request never needs
// it, so popUpView_ stays null until the user opens the menu.
WyxPopUpView& WyxAlumniListViewController::sortMenu() {
    if (popUpView_) return *popUpView_;
    // The anchor is 20 points left of the middle: for a view 375 wide, x is 187.5 - 20 = 167.5.
    popUpView_ =
        WyxPopUpView::initFromSuperView(view(), {view()->bounds().width() / 2 - 20, 64}, items_);
    // Row 0 matches the initial value of selectIndex_.
    popUpView_->setSelectedIndex(0);
    platform::WeakRef<WyxAlumniListViewController> weakSelf(this);
    // The page owns the menu and the menu is given this block, so a strong reference to the page
    // could keep both alive.
    popUpView_->pickedWithBlock([weakSelf](unsigned long row, const std::string&) {
        auto self = weakSelf.lock();
        if (!self) return;
        self->popUpView_->hide();
        self->sortByKeyNum(row);
    });
    return *popUpView_;
}

// The mode the rows are in changes with the rows themselves, when they arrive: a mode asked for
// whose rows never come leaves the table as it was.
void WyxAlumniListViewController::sortByKeyNum(unsigned long mode) {
    // Whatever was under way belongs to an order no longer asked for.
    arrangement_.cancel();
    // A held handle means the group request is still running, because both of its handlers reset
    // it. Only then is the busy message ours to dismiss; the cancelled request is not relied on to
    // do it.
    if (getGroupUserListRequest_) {
        getGroupUserListRequest_->cancel();
        getGroupUserListRequest_.reset();
        platform::StatusOverlay::dismiss();
    }
    // Groups come from the server, so this mode sends a request instead of ordering users_.
    if (mode == WyxAlumniSortKey::kGroups) {
        getGroupUserList();
        return;
    }
    platform::WeakRef<WyxAlumniListViewController> weakSelf(this);
    // The mode travels with the callback, so selectIndex_ and users_ are replaced together and the
    // table never reads one order's mode with another's rows.
    arrangement_.arrange(users_, mode,
                         [weakSelf, mode](std::vector<std::shared_ptr<KibUser>> sorted) {
                             auto self = weakSelf.lock();
                             if (!self) return;
                             self->selectIndex_ = mode;
                             self->users_ = std::move(sorted);
                             self->tableView_->reloadData();
                         });
}

void WyxAlumniListViewController::showModeInMenu() {
    // Before the menu is first opened there is no mark to correct. After a failed group request
    // this moves the mark from the picked row back to the mode still on screen.
    if (popUpView_) popUpView_->setSelectedIndex(selectIndex_);
}

// Used for the first load and, through loadDataAgain, for a repeat. Success replaces users_
// entirely, so a repeat does not add duplicates.
void WyxAlumniListViewController::getAlumniListRequest() {
    platform::WeakRef<WyxAlumniListViewController> weakSelf(this);
    getUserListRequest_ = KibHTTPEngine::sharedEngine()->getUserListWithClassId(
        classId(), page_,
        [weakSelf](const std::shared_ptr<KibUserList>& list) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->users_.clear();
            if (list && list->users()) {
                for (const auto& user : *list->users()) {
                    // Null entries are dropped here, so every index below users_.size() is a real
                    // member.
                    if (user) self->users_.push_back(user);
                }
            }
            // The new list arrives in server order, so the current mode is applied again. In group
            // mode this fetches the groups afresh.
            self->sortByKeyNum(self->selectIndex_);
            self->tableView_->reloadData();
            self->searchController_->searchBar()->setHidden(false);
            self->hideNetworkErrorView();
        },
        [weakSelf](const OrvRequestError& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            if (error.messageCode() == OrvHTTPEngine::kNetworkErrorCode) {
                self->showNetworkErrorWithFrame(self->view()->frame());
            } else if (error.messageCode() == kRestrictedCode) {
                platform::StatusOverlay::showErrorWithStatus(kRestricted);
                if (auto* navigation = self->navigationController()) {
                    navigation->popViewControllerAnimated(true);
                }
            }
        });
}

// Shows a busy message and requests the groups. Until they arrive the table keeps its present
// rows, since selectIndex_ and userGroups_ are untouched.
void WyxAlumniListViewController::getGroupUserList() {
    platform::StatusOverlay::showWithStatus(kGroupsBusy);
    platform::WeakRef<WyxAlumniListViewController> weakSelf(this);
    getGroupUserListRequest_ = KibHTTPEngine::sharedEngine()->getGroupAddressBookWithClassId(
        classId(),
        [weakSelf](const std::vector<std::shared_ptr<KibUserGroup>>& groups) {
            auto self = weakSelf.lock();
            if (!self) return;
            // Clearing the handle marks the request as finished, so a later sortByKeyNum does not
            // cancel it or dismiss a message that belongs to something else.
            self->getGroupUserListRequest_.reset();
            self->userGroups_.clear();
            for (const auto& group : groups) {
                if (group) self->userGroups_.push_back(group);
            }
            // Set in the same step as userGroups_, because from here on the table counts sections
            // from the groups.
            self->selectIndex_ = WyxAlumniSortKey::kGroups;
            platform::StatusOverlay::dismiss();
            self->tableView_->reloadData();
            // Comes after the dismissal, which would otherwise take this message away too. With no
            // groups the table has no sections.
            if (self->userGroups_.empty()) platform::StatusOverlay::showErrorWithStatus(kNoGroups);
        },
        [weakSelf](const OrvRequestError& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->getGroupUserListRequest_.reset();
            // Group mode was never entered, so the rows stay and only the menu's mark is put back.
            self->showModeInMenu();
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
}

// A measured 125 or less gives 125, while 140 gives 141.
double WyxAlumniListViewController::rowHeightFor(double measured) {
    return measured > kRowHeight ? measured + 1 : kRowHeight;
}

long WyxAlumniListViewController::numberOfSectionsInTableView(platform::TableView&) {
    return inGroupMode() ? static_cast<long>(userGroups_.size()) : 1;
}

long WyxAlumniListViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                  long section) {
    if (!inGroupMode()) return static_cast<long>(users_.size());
    const auto index = static_cast<std::size_t>(section);
    // The section is unsigned here, so a negative one becomes huge and fails this same test.
    if (index >= userGroups_.size()) return 0;
    const auto& group = userGroups_[index];
    return group->userInfoVos() ? static_cast<long>(group->userInfoVos()->size()) : 0;
}

// The one place that turns a table path into a member, shared by cells, heights and selection so
// that they agree. It returns null for a path outside the current rows or a group without a member
// list.
std::shared_ptr<KibUser> WyxAlumniListViewController::memberAt(platform::IndexPath path) const {
    const auto row = static_cast<std::size_t>(path.row);
    if (!inGroupMode()) return row < users_.size() ? users_[row] : nullptr;
    const auto section = static_cast<std::size_t>(path.section);
    if (section >= userGroups_.size() || !userGroups_[section]->userInfoVos()) return nullptr;
    const auto& members = *userGroups_[section]->userInfoVos();
    return row < members.size() ? members[row] : nullptr;
}

std::shared_ptr<platform::TableViewCell>
WyxAlumniListViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                             platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxAlumniListCell>(
        table.dequeueReusableCellWithIdentifier(WyxAlumniListCell::kClassName));
    if (!cell) return nullptr;
    // setUser goes first because it writes the address; in the reverse order it would overwrite
    // the group's name.
    cell->setUser(memberAt(path));
    const auto section = static_cast<std::size_t>(path.section);
    const auto group =
        inGroupMode() && section < userGroups_.size() ? userGroups_[section] : nullptr;
    // An empty name is passed outside group mode too, which clears the name a reused cell may
    // still hold.
    cell->setGroupName(group ? platform::Json::text(group->groupName()).value_or("") : "");
    return cell;
}

// The block fills a template cell with the member for measuring, and rowHeightFor then applies the
// minimum height.
std::optional<double> WyxAlumniListViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    const auto user = memberAt(path);
    return rowHeightFor(heights_->heightForCellWithIdentifier_cacheByIndexPath(
        WyxAlumniListCell::kClassName, path, [&user](platform::TableViewCell& cell) {
            if (auto* row = dynamic_cast<WyxAlumniListCell*>(&cell)) row->setUser(user);
        }));
}

void WyxAlumniListViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                    platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    WyxAlumniDetailViewController::pushOn(navigationController(), course_, memberAt(path));
}

// Hands over the current state each time search opens, because users_ may have been reloaded or
// reordered since the last time.
void WyxAlumniListViewController::willPresentSearchController(platform::SearchController&) {
    results_->setNavVC(navigationController());
    results_->setCourse(course_);
    // Group mode leaves users_ filled, so a search there still covers the flat member list.
    results_->setUsers(users_);
    if (inGroupMode()) results_->setSelectIndex(0);
}
