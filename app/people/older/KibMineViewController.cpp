/*
 * Shows a grouped table whose first section is the user's card and whose other sections come from
 * the static table in rows(). The card is drawn from the profile store, not from user_: a server
 * reply goes through setUser() into the store, and the table is then reloaded from there. A tap is
 * turned into a page, mostly by class name through the page registry, and pushed. Logging out
 * takes two steps, the footer button and then the alert's answer.
 */
#include "app/people/older/KibMineViewController.h"

#include "app/framework/KibPageRegistry.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibUser.h"
#include "app/people/older/KibCardCell.h"
#include "app/people/older/KibOlderTable.h"
#include "app/people/older/KibSettingViewController.h"
#include "app/session/UserDefault.h"
#include "app/session/delegate/KibAppDelegate.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"

namespace {

std::string localized(const char* key) {
    return platform::Bundle::main().localizedStringForKey(key, key);
}

// A value missing from the store is shown as an empty text.
std::string stored(const UserDefault::Text& text) {
    return text.value_or("");
}

}  // namespace

// The outer index is the table section less one, since section 0 is the card. The last number of a
// row is handed to the opened page as "mineTopicType" and does not follow the row order: topics
// are 2, comments 0 and collections 1. A null class name stands for the settings page, which is
// made directly. A new row needs a class name the registry knows.
const std::vector<std::vector<KibMineViewController::Row>>& KibMineViewController::rows() {
    static const std::vector<std::vector<Row>> table = {
        {{"我的话题", "mine_icon_topic", "MineTopicViewController", 2},
         {"我的评论", "mine_icon_preview", "MineTopicViewController", 0},
         {"我的收藏", "mine_icon_collect", "MineTopicViewController", 1}},
        {{"设置", "mine_icon_set", nullptr, -1}},
    };
    return table;
}

// The two blanks stay even when a part is missing, so with neither stored the result is just the
// blanks.
std::string KibMineViewController::introduction() {
    auto store = UserDefault::sharedUser();
    return stored(store->organizationName()) + "  " + stored(store->postName());
}

void KibMineViewController::viewDidLoad() {
    RootTemplateViewController::viewDidLoad();
    navigationItem().setTitle(localized("Mine"));
    // The table has to exist before the request and the observer below, because both setUser() and
    // the observer's callback use it without a check.
    mineTable_ = KibOlderTable::make(this);
    mineTable_->setTableFooterView(footer());
    view()->addSubview(mineTable_);
    auto store = UserDefault::sharedUser();
    // The test is for a missing department, not an empty one: a stored empty text does not start a
    // request.
    if (!store->organizationName()) getUserInfo();
    store->iconUrlObservable().observe(
        platform::sharedFrom(this), [this](const auto&, const auto&) {
            // Section 0, row 0 is the card, the one row that shows the avatar. Its cell reads the
            // store again, so the callback's arguments are not needed.
            mineTable_->reloadRowsAtIndexPaths({{0, 0}}, platform::TableViewRowAnimation::None);
        });
}

// Builds the 100-point strip below the rows. On a screen 375 points wide the version text ends at
// 360 and the button runs from 10 to 365, from 40 down to 84.
std::shared_ptr<platform::View> KibMineViewController::footer() {
    const double width = platform::Screen::mainScreen().bounds().width();
    auto footer = std::make_shared<platform::View>(platform::Rect{0, 0, width, 100});
    footer->setBackgroundColor(platform::Color::clearColor());
    auto version = std::make_shared<platform::Label>(platform::Rect{10, 20, width - 25, 20});
    version->setTextAlignment(platform::TextAlignment::Right);
    version->setFont(platform::Font::systemFontOfSize(15));
    version->setTextColor(platform::Color::colorWithWhite(0.467));
    version->setText("v" + platform::Bundle::main().build());
    footer->addSubview(version);
    auto logout = platform::Button::buttonWithType(platform::ButtonType::Custom);
    logout->setFrame(platform::Rect{10, 40, width - 20, 44});
    logout->setTitle(localized("Logout"), platform::control_state::Normal);
    logout->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    logout->setBackgroundImage(platform::Image::imageNamed("icon_exit_normal"),
                               platform::control_state::Normal);
    logout->addTarget(this, &KibMineViewController::didLogoutButtonClicked,
                      platform::control_events::TouchUpInside);
    footer->addSubview(logout);
    return footer;
}

void KibMineViewController::viewWillDisappear(bool animated) {
    RootTemplateViewController::viewWillDisappear(animated);
    // A status message still on show would otherwise stay over the next page.
    platform::StatusOverlay::dismiss();
}

void KibMineViewController::getUserInfo() {
    // The reply can come after the page has gone; the weak reference then fails to lock and the
    // reply is dropped. There is no failure handler, so after an error the card keeps showing what
    // the store holds.
    platform::WeakRef<KibMineViewController> weakSelf(this);
    getUserDetailRequest_ = KibHTTPEngine::sharedEngine()->getMineUserDetailWithUserId(
        UserDefault::sharedUser()->userId(), std::nullopt,
        [weakSelf](const std::shared_ptr<KibUser>& user) {
            if (auto self = weakSelf.lock()) self->setUser(user);
        },
        nullptr);
}

// Copies the user's details into the profile store and redraws. A null user replaces the kept one
// but leaves the store untouched, so the card still shows the earlier details.
void KibMineViewController::setUser(std::shared_ptr<KibUser> user) {
    user_ = std::move(user);
    if (user_) {
        auto store = UserDefault::sharedUser();
        store->setOrganizationName(platform::Json::text(user_->organizationName()));
        store->setPostName(platform::Json::text(user_->postName()));
        store->setRealName(platform::Json::text(user_->name()));
        // Set after the department, post and name, so that a card redraw started by the new avatar
        // already finds those in the store.
        store->setIconUrl(platform::Json::text(user_->iconUrl()));
        store->setIsOutter(platform::Json::text(user_->isOutter()));
        store->setContactFrom(*user_);
    }
    // The application's pending links are run by the application delegate itself once the user
    // is signed in (through KibAppUrlManager), so none is replayed here a second time.
    mineTable_->reloadData();
}

// Only asks; the logout itself happens in alertView_clickedButtonAtIndex(). The alert holds this
// page weakly, as its delegate.
void KibMineViewController::didLogoutButtonClicked() {
    auto alert = std::make_shared<platform::AlertView>(
        localized("ExitCurrentUser"), "", platform::WeakRef<platform::AlertViewDelegate>(this),
        localized("Cancel"), std::vector<std::string>{localized("Confirm")});
    alert->show();
}

void KibMineViewController::alertView_clickedButtonAtIndex(platform::AlertView&, long index) {
    // Index 1 is the Confirm button, the one after Cancel; any other index leaves the user signed
    // in.
    if (index != 1) return;
    if (auto delegate = KibAppDelegate::current()) delegate->logout();
}

long KibMineViewController::numberOfSectionsInTableView(platform::TableView&) {
    // The card section plus one for each group in rows(): 1 + 2 = 3 at present.
    return 1 + static_cast<long>(rows().size());
}

long KibMineViewController::tableView_numberOfRowsInSection(platform::TableView&, long section) {
    if (section == 0) return 1;
    // Shifts past the card section: section 1 reads group 0 with its three rows, section 2 reads
    // group 1 with one.
    return static_cast<long>(rows()[static_cast<std::size_t>(section - 1)].size());
}

std::shared_ptr<platform::TableViewCell> KibMineViewController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    if (path.section == 0) {
        // The card has its own reuse identifier, apart from the plain rows' "mineCell", so the
        // cast finds the right type when a cell is reused.
        auto cell = std::dynamic_pointer_cast<KibCardCell>(
            table.dequeueReusableCellWithIdentifier("mineCardCell"));
        if (!cell)
            cell = std::make_shared<KibCardCell>(platform::TableViewCellStyle::Subtitle,
                                                 "mineCardCell");
        auto store = UserDefault::sharedUser();
        cell->setIconUrl(stored(store->iconUrl()), stored(store->realName()), introduction());
        return cell;
    }
    const auto& row =
        rows()[static_cast<std::size_t>(path.section - 1)][static_cast<std::size_t>(path.row)];
    auto cell = KibOlderTable::plainCell(table, "mineCell");
    // A reused cell still carries the title and image of its former row, so both are set each
    // time.
    cell->textLabel()->setText(row.title);
    cell->imageView()->setImage(platform::Image::imageNamed(row.image));
    return cell;
}

std::optional<double> KibMineViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    // The card's 70 points hold its 50-point avatar with 10 above and below.
    return path.section == 0 ? 70 : 44;
}

std::optional<double> KibMineViewController::tableView_heightForHeaderInSection(
    platform::TableView&, long) {
    return 20;
}

std::optional<double> KibMineViewController::tableView_heightForFooterInSection(
    platform::TableView&, long) {
    // Practically no footer, which leaves the 20-point header as the gap between sections.
    return 0.01;
}

void KibMineViewController::push(std::shared_ptr<platform::ViewController> page) {
    // Set before the push, since the navigation controller looks at it while pushing. Outside a
    // navigation controller nothing is shown and the page is simply released.
    page->setHidesBottomBarWhenPushed(true);
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}

void KibMineViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                              platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    auto& registry = KibPageRegistry::shared();
    if (path.section == 0) {
        // The own card is opened by the stored user id and marked as editable; a missing id is
        // passed as an empty text.
        push(registry.pageWithClassName(
            "KibCardViewController",
            {{"userId", stored(UserDefault::sharedUser()->userId())}, {"editable", true}}));
        return;
    }
    const auto& row =
        rows()[static_cast<std::size_t>(path.section - 1)][static_cast<std::size_t>(path.row)];
    if (!row.className) return push(platform::make<KibSettingViewController>());
    // The three topic rows share one page class, so the type tells the page which list to show and
    // the row's title becomes its heading.
    auto page = registry.pageWithClassName(row.className, {{"mineTopicType", row.mineTopicType}});
    page->navigationItem().setTitle(row.title);
    push(page);
}
