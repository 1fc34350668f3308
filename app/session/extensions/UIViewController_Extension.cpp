/*
 * Tells a popped page from a covered one: a covered page is still in the navigation controller's
 * list, where pages are compared by address.
 */
#include "app/session/extensions/UIViewController_Extension.h"

#include <algorithm>

#include "platform/ui/NavigationController.h"

bool UIViewController_Extension::willBePopped(const platform::ViewController& page) {
    const auto* nav = page.navigationController();
    if (!nav) return false;
    const auto& pages = nav->viewControllers();
    return std::none_of(pages.begin(), pages.end(),
                        [&](const auto& p) { return p.get() == &page; });
}
