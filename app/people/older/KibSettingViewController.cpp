/*
 * Shows a fixed list of two rows and opens a page for each. The row number ties the parts
 * together: it picks the title when a cell is filled and the page when the row is tapped, so
 * titles, row count and tap handling must change together.
 */
#include "app/people/older/KibSettingViewController.h"

#include "app/framework/KibPageRegistry.h"
#include "app/people/card/KibEditCardDetailViewController.h"
#include "app/people/older/KibOlderTable.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace {

// In row order: row 0 opens the password editor, row 1 the cache page.
constexpr const char* kSettingTitles[] = {"修改密码", "清除缓存"};

}  // namespace

void KibSettingViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    settingTable_ = KibOlderTable::make(this);
    view()->addSubview(settingTable_);
}

long KibSettingViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    // Must match the number of entries in kSettingTitles.
    return 2;
}

std::shared_ptr<platform::TableViewCell> KibSettingViewController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    auto cell = KibOlderTable::plainCell(table, "settingCell");
    cell->textLabel()->setText(kSettingTitles[path.row == 0 ? 0 : 1]);
    return cell;
}

void KibSettingViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                 platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    std::shared_ptr<platform::ViewController> page;
    if (path.row == 0) {
        // The general card field editor serves for the password too; the key set here tells it
        // which field it is editing.
        auto editor = platform::make<KibEditCardDetailViewController>();
        editor->setKeyValue(platform::Bundle::main().localizedStringForKey("Password", "Password"),
                            "");
        page = editor;
    } else {
        page = KibPageRegistry::shared().pageWithClassName("KibClearCacheViewController");
    }
    page->setHidesBottomBarWhenPushed(true);
    // Without a navigation controller the tap does nothing more than clear the row's highlight.
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}
