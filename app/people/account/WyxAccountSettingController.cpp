/*
 * Shows the fields of one KibUser in a grouped table whose shape comes from the constant kRows.
 * viewDidLoad builds the table and makes this object its data source and delegate, and the table
 * then asks back for sections, rows and cells. setUser may come before or after that: the cell
 * code reads user_ when a cell is made, and a user set later reloads the table. A tap in the
 * second section pushes the password page.
 */
#include "app/people/account/WyxAccountSettingController.h"

#include "app/gateway/model/KibUser.h"
#include "app/people/account/WyxModifyPasswordController.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace {

// One table row: a fixed title and, through a pointer to a const getter of KibUser, the value
// beside it.
struct Row {
    const char* title;
    // The record's field shown; null for none.
    const nlohmann::json& (KibUser::*field)() const;
};
// The outer index is the section, the inner one the row. The cell code tests for section 2 and the
// tap code for section 1, so moving or inserting a section here means changing those numbers too.
const std::vector<std::vector<Row>> kRows = {
    {{"邮箱", &KibUser::email}, {"手机", &KibUser::mobile}},
    {{"修改密码", nullptr}},
    {{"沃川ID", &KibUser::loginName}},
};

}  // namespace

void WyxAccountSettingController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    tableView_ =
        std::make_shared<platform::TableView>(view()->bounds(), platform::TableViewStyle::Grouped);
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(
        platform::Color::colorWithRed(239 / 255.0, 239 / 255.0, 244 / 255.0));
    tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(
        static_cast<platform::TableViewDataSource*>(this)));
    tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(
        static_cast<platform::TableViewDelegate*>(this)));
    tableView_->setTableHeaderView(std::make_shared<platform::View>(platform::Rect{0, 0, 0, 0.1}));
    view()->addSubview(tableView_);
}

void WyxAccountSettingController::setUser(std::shared_ptr<KibUser> user) {
    user_ = std::move(user);
    // Before viewDidLoad there is no table yet; the user is kept and the first cells pick it up.
    if (tableView_) tableView_->reloadData();
}

long WyxAccountSettingController::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<long>(kRows.size());
}

long WyxAccountSettingController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                  long section) {
    return static_cast<long>(kRows[static_cast<std::size_t>(section)].size());
}

std::shared_ptr<platform::TableViewCell>
WyxAccountSettingController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                             platform::IndexPath path) {
    auto cell = table.dequeueReusableCellWithIdentifier("cellId");
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Value1,
                                                         "cellId");
    }
    const auto& row =
        kRows[static_cast<std::size_t>(path.section)][static_cast<std::size_t>(path.row)];
    cell->textLabel()->setText(row.title);
    const bool small = path.section == 2;
    cell->textLabel()->setFont(platform::Font::systemFontOfSize(small ? 13 : 17));
    cell->textLabel()->setTextColor(small ? platform::Color::darkGrayColor()
                                          : platform::Color::blackColor());
    std::string value;
    // Rows without a field, a missing user and a value that gives no text all end as an empty
    // detail.
    if (row.field && user_) value = platform::Json::text(((*user_).*row.field)()).value_or("");
    // Written even when empty, since a reused cell still holds the value of the row it showed
    // before.
    cell->detailTextLabel()->setText(value);
    cell->setAccessoryType(row.field ? platform::TableViewCellAccessoryType::None
                                     : platform::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

std::optional<double> WyxAccountSettingController::tableView_heightForHeaderInSection(
    platform::TableView&, long) {
    return 15;
}

std::optional<double> WyxAccountSettingController::tableView_heightForFooterInSection(
    platform::TableView&, long) {
    return 1;
}

void WyxAccountSettingController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                    platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    // Section 1 holds the one row that leads on; taps on the value rows end here after the
    // highlight is cleared.
    if (path.section != 1) return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(platform::make<WyxModifyPasswordController>(), true);
}
