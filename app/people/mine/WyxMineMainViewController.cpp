/*
 * Runs the mine tab: a grouped table over one static row table, with a profile shown from the
 * store first and refreshed from the server. Loading prepares the view model, the titles and the
 * stored user, then builds the table and requests the profile. A reply goes through setUser, which
 * updates the store and reloads the table. Taps lead to a web page or a page from the registry,
 * and both are pushed by pushToVC. titles_ and rows() share section and row indexes, so they must
 * stay aligned.
 */
#include "app/people/mine/WyxMineMainViewController.h"

#include "app/framework/web/WyxKibWebViewController.h"
#include "app/gateway/model/KibUser.h"
#include "app/people/mine/WyxMineHeadCell.h"
#include "app/people/mine/WyxMineMainViewModel.h"
#include "app/people/mine/WyxQRViewCell.h"
#include "app/people/release/WyxReleaseNoteViewController.h"
#include "app/session/UserDefault.h"
#include "app/session/delegate/KibAppDelegate.h"
#include "app/session/extensions/UITableView_Category.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace {

constexpr double kHeadHeight = 80;
constexpr double kQRHeight = 150;
constexpr double kRowHeight = 44;
// Nearly zero rather than zero, because a grouped table in UIKit takes a height of 0 as a request
// for its default spacing.
constexpr double kNoGap = 0.1;
constexpr double kSectionGap = 15;

std::optional<std::string> mineMainPageText(const nlohmann::json& value) {
    return platform::Json::text(value);
}

// A flag of the reply as the profile store keeps it: its text, or 1/0 for a true flag.
std::optional<std::string> flagText(const nlohmann::json& value) {
    if (auto plain = mineMainPageText(value)) return plain;
    if (value.is_boolean()) return std::string(value.get<bool>() ? "1" : "0");
    return std::nullopt;
}

// The key is passed a second time as the default text, so a missing translation shows the key
// itself.
std::string localized(const char* key) {
    return platform::Bundle::main().localizedStringForKey(key, key);
}

}  // namespace

// Section 0 is left empty because its two rows have cells of their own; the empty entry keeps the
// other indexes equal to the table's sections. A row with a site key opens a web page and needs no
// class name. The two rows for KibJoinedCicleViewController differ only in title and contentType,
// 0 or 1.
const std::vector<std::vector<WyxMineMainViewController::Row>>& WyxMineMainViewController::rows() {
    static const std::vector<std::vector<Row>> table = {
        {},
        {{"我的下载", "KibClearCacheViewController", {}}},
        {{"我的培训班", "WyxRevClassHomeViewController", {}},
         {"我的社区", "KibJoinedCicleViewController", {{"contentType", 0}}},
         {"我的圈子", "KibJoinedCicleViewController", {{"contentType", 1}}},
         {"我的订阅号", "WyxSubscribeListViewController", {}},
         {"我的积分", "WyxPointListViewController", {}},
         {"我的课单", nullptr, {}, nullptr, "courseSite.address", kCoursesPath}},
        {{"话题", "MineTopicViewController", {{"mineTopicType", 2}}, "我的话题"},
         {"评论", "WyxMineCommentsController", {}, "我的评论"},
         {"收藏", "WyxMineCollectOrReviewContainerController", {{"type", 1}}, "我的收藏"}},
    };
    return table;
}

// Plain joining with no slash handling: the path brings the leading slash, so the setting is
// expected to end without one.
std::string WyxMineMainViewController::siteAddress(const char* siteKey, const char* path) {
    return platform::Settings::shared().string(siteKey) + path;
}

WyxMineMainViewController::~WyxMineMainViewController() = default;

// The order matters: initView asks the view model for the footer, and the table counts its rows
// from the titles that initData fills.
void WyxMineMainViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    viewModel_ =
        std::make_shared<WyxMineMainViewModel>(platform::WeakRef<WyxMineMainViewController>(this));
    initNavgationBar();
    initData();
    initView();
    getUserInfo();
}

// The first showing requests the profile twice, once from viewDidLoad and once here. Coming back
// from a pushed page requests it again, so changes made there are picked up.
void WyxMineMainViewController::viewDidAppear(bool animated) {
    TemplateViewController::viewDidAppear(animated);
    getUserInfo();
}

void WyxMineMainViewController::initNavgationBar() {
    navigationItem().setTitle(kTitle);
}

void WyxMineMainViewController::initData() {
    // Two empty titles stand for the head row and the QR row. They are there for the count alone,
    // since those cells take their content from the user. The finished sections hold 2, 1, 6 and 3
    // rows.
    titles_ = {{"", ""}};
    for (std::size_t section = 1; section < rows().size(); ++section) {
        std::vector<std::string> titles;
        for (const auto& row : rows()[section]) titles.emplace_back(row.title);
        titles_.push_back(std::move(titles));
    }
    // The stored profile fills the head row until a reply arrives.
    user_ = UserDefault::sharedUser()->currentUser();
}

void WyxMineMainViewController::initView() {
    tableView_ =
        std::make_shared<platform::TableView>(view()->bounds(), platform::TableViewStyle::Grouped);
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    // A header view of almost no height takes the place of the blank band a grouped table
    // otherwise leaves at its top.
    tableView_->setTableHeaderView(
        std::make_shared<platform::View>(platform::Rect(0, 0, view()->bounds().width(), kNoGap)));
    // Weak references, because the controller owns the table and a strong one back would keep both
    // alive.
    tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(this));
    tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(this));
    tableView_->setBackgroundColor(platform::Color::colorWithRed(0.937, 0.937, 0.957, 1));
    // The names registered here are the ones the cell method dequeues with, so both registrations
    // must come before the table asks for cells.
    UITableView_Category::registerNib(*tableView_, WyxMineHeadCell::kClassName);
    UITableView_Category::registerNib(*tableView_, WyxQRViewCell::kClassName);
    tableView_->setTableFooterView(viewModel_->getTableFooterView());
    view()->addSubview(tableView_);
}

void WyxMineMainViewController::getUserInfo() {
    // The reply may come after the page is gone. The weak reference then fails to lock and the
    // reply is dropped.
    platform::WeakRef<WyxMineMainViewController> weakSelf(this);
    // A failed request changes nothing: the user already shown stays, and so does the stored
    // profile.
    getUserDetailRequest_ = KibHTTPEngine::sharedEngine()->getMineUserDetailWithUserId(
        UserDefault::sharedUser()->userId(), std::nullopt,
        [weakSelf](const std::shared_ptr<KibUser>& user) {
            if (auto self = weakSelf.lock()) self->setUser(user);
        },
        [](const OrvRequestError&) {});
}

void WyxMineMainViewController::setUser(const std::shared_ptr<KibUser>& user) {
    // A reply that built no record leaves the stored profile as it was.
    if (!user) return;
    user_ = user;
    // Each field is passed on even when the reply lacks it, so the text setters can receive an
    // empty optional. A new field that other pages read from the store has to be added to this
    // list.
    auto store = UserDefault::sharedUser();
    store->setOrganizationName(mineMainPageText(user->organizationName()));
    store->setPostName(mineMainPageText(user->postName()));
    store->setRealName(mineMainPageText(user->name()));
    store->setIconUrl(mineMainPageText(user->iconUrl()));
    store->setIsOutter(flagText(user->isOutter()));
    store->setGender(platform::Json::integer(user->gender()));
    store->setAccountType(platform::Json::integer(user->accountType()));
    store->setCompanyName(mineMainPageText(user->companyName()));
    store->setContactFrom(*user);
    // The method is public and can run before the view has loaded, when there is no table yet.
    if (tableView_) tableView_->reloadData();
}

void WyxMineMainViewController::pushToVC(const std::shared_ptr<platform::ViewController>& page) {
    // A null page is ignored, and so is a push while the controller stands in no navigation
    // controller.
    if (!page) return;
    // Must be set before the push, which is when the navigation controller reads it.
    page->setHidesBottomBarWhenPushed(true);
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}

// Only builds the page; pushing it is left to the caller.
std::shared_ptr<platform::ViewController> WyxMineMainViewController::webPage(
    const std::string& address) const {
    auto page = platform::make<WyxKibWebViewController>();
    page->setUrlString(address);
    page->hideShareBtn();
    return page;
}

void WyxMineMainViewController::openRow(const Row& row) {
    // The site key decides the route, and the class name is not read when it is set. The course
    // list row thus joins the "courseSite.address" setting with kCoursesPath.
    if (row.siteKey) {
        pushToVC(webPage(siteAddress(row.siteKey, row.path)));
        return;
    }
    auto page = KibPageRegistry::shared().pageWithClassName(row.className, row.arguments);
    if (row.navigationTitle) {
        // The page names itself as its view loads; the opener's title comes after that.
        page->view();
        page->navigationItem().setTitle(row.navigationTitle);
    }
    pushToVC(page);
}

void WyxMineMainViewController::didLogoutButtonClicked() {
    // This only asks; the logout itself happens in the alert's callback below.
    auto alert = std::make_shared<platform::AlertView>(
        localized("ExitCurrentUser"), "", platform::WeakRef<platform::AlertViewDelegate>(this),
        localized("Cancel"), std::vector<std::string>{localized("Confirm")});
    alert->show();
}

void WyxMineMainViewController::alertView_clickedButtonAtIndex(platform::AlertView&, long index) {
    // Cancel has index 0 and Confirm, the first of the other buttons, has index 1. Adding a button
    // or changing the order means changing this test.
    if (index != 1) return;
    if (auto delegate = KibAppDelegate::current()) delegate->logout();
}

void WyxMineMainViewController::versionLabelTapped() {
    pushToVC(platform::make<WyxReleaseNoteViewController>());
}

long WyxMineMainViewController::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<long>(titles_.size());
}

long WyxMineMainViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                long section) {
    // The range is tested while the index is still signed; a negative one cast to size_t would
    // become huge. Before initData has run there are no titles, so any section gives 0.
    if (section < 0 || section >= static_cast<long>(titles_.size())) return 0;
    return static_cast<long>(titles_[static_cast<std::size_t>(section)].size());
}

std::shared_ptr<platform::TableViewCell> WyxMineMainViewController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    if (path.section == 0 && path.row == 0) {
        // The cast gives null for a cell of another type, so the user is set only on a real head
        // cell.
        auto cell = std::dynamic_pointer_cast<WyxMineHeadCell>(
            table.dequeueReusableCellWithIdentifier(WyxMineHeadCell::kClassName));
        if (cell) cell->setUser(user_);
        return cell;
    }
    if (path.section == 0) {
        auto cell = std::dynamic_pointer_cast<WyxQRViewCell>(
            table.dequeueReusableCellWithIdentifier(WyxQRViewCell::kClassName));
        // This runs again on each reload, but the cell does not redraw a code it already shows.
        // Without a user the id is empty and no code is drawn.
        if (cell) cell->setUserId(user_ ? mineMainPageText(user_->userId()).value_or("") : "");
        return cell;
    }
    auto cell = std::make_shared<platform::TableViewCell>();
    // at() throws on an index outside titles_, unlike the row count method, which answers 0.
    cell->textLabel()->setText(
        titles_.at(static_cast<std::size_t>(path.section)).at(static_cast<std::size_t>(path.row)));
    cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

std::optional<double> WyxMineMainViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    // The head and QR heights, 80 and 150, equal the frame heights those cells give themselves, so
    // a change must be made in both places.
    if (path.section != 0) return kRowHeight;
    return path.row == 0 ? kHeadHeight : kQRHeight;
}

std::optional<double> WyxMineMainViewController::tableView_heightForHeaderInSection(
    platform::TableView&, long section) {
    // The first section sits at the top with almost no gap; each later one is set 15 points below
    // the one before, plus the 0.1 footer.
    return section == 0 ? kNoGap : kSectionGap;
}

std::optional<double> WyxMineMainViewController::tableView_heightForFooterInSection(
    platform::TableView&, long) {
    return kNoGap;
}

// An empty view fills the gap, so the section header shows no content.
std::shared_ptr<platform::View> WyxMineMainViewController::tableView_viewForHeaderInSection(
    platform::TableView&, long) {
    return std::make_shared<platform::View>();
}

std::shared_ptr<platform::View> WyxMineMainViewController::tableView_viewForFooterInSection(
    platform::TableView&, long) {
    return std::make_shared<platform::View>();
}

void WyxMineMainViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                  platform::IndexPath path) {
    // Cleared first, so the row is no longer highlighted when the user comes back from the opened
    // page.
    table.deselectRowAtIndexPath(path, true);
    // Section 0 has no entries in rows(), so it is handled here: the head row opens the personal
    // page, and a tap on the QR row does nothing.
    if (path.section == 0) {
        if (path.row == 0) {
            pushToVC(webPage(siteAddress("personalCentre.address", kPersonalPath)));
        }
        return;
    }
    const auto& all = rows();
    const auto section = static_cast<std::size_t>(path.section);
    const auto row = static_cast<std::size_t>(path.row);
    // The indexes are checked against rows() before use, and a path outside it is ignored.
    if (section < all.size() && row < all[section].size()) openRow(all[section][row]);
}
