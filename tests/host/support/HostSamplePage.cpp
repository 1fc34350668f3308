/*
 * Fills the page from the settings when its view loads, with one label for each server address,
 * and ends it with a button that pushes a page from the registry.
 */
#include "host/support/HostSamplePage.h"

#include "app/framework/KibPageRegistry.h"
#include "app/framework/pages/KibTextColumn.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

namespace {

// The size test must come first: for a text shorter than the ending, the unsigned subtraction
// would wrap.
bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

void HostSamplePage::viewDidLoad() {
    const std::string name = platform::Bundle::main().displayName();
    setTitle(name.empty() ? "Kib" : name);
    view()->setBackgroundColor(platform::Color::whiteColor());
    KibTextColumn column(*view());
    column.addLabel(kPendingText);
    // Puts the heading above the first address only, and after the loop tells whether the page
    // must say there are none.
    bool any = false;
    for (const auto& [key, value] : platform::Settings::shared().all()) {
        if (!endsWith(key, ".address")) continue;
        if (!any) column.addLabel(kServersText);
        any = true;
        column.addLabel(key + " " + value);
    }
    if (!any) column.addLabel(kNoServersText);
    auto open = column.addButton(kOpenPageTitle);
    open->addTarget(this, &HostSamplePage::openPageClicked,
                    platform::control_events::TouchUpInside);
}

void HostSamplePage::openPageClicked() {
    auto* nav = navigationController();
    // Outside a navigation controller there is nothing to push onto, so the click does nothing.
    if (!nav) return;
    KibPageArguments arguments{{"openedFrom", kClassName}};
    nav->pushViewController(
        KibPageRegistry::shared().pageWithClassName(kSamplePageClassName, arguments), true);
}
