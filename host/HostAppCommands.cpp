/*
 * Gives the host's command table three commands that act on the running app: signing out, starting
 * it again and opening a page by name. The handlers are plain functions that take the session and
 * the command's argument text, and a command that cannot be carried out comes back as a failed
 * result with its reason. Signing out goes through the app's current delegate, while the other two
 * work through the session. addTo has to be called on a table before it knows these words.
 */
#include "host/HostAppCommands.h"

#include "app/framework/KibPageRegistry.h"
#include "app/session/delegate/KibAppDelegate.h"
#include "host/HostCommandTable.h"
#include "host/HostSession.h"
#include "platform/foundation/JsonText.h"
#include "platform/ui/NavigationController.h"

namespace host {

namespace {

using Result = HostCommandResult;

// The same logout the profile pages offer a signed-in user.
Result logout(HostSession&, const std::string&) {
    // Asked for on each call and not kept, because a relaunch in HostApp drops its delegate and
    // makes a new one.
    auto delegate = KibAppDelegate::current();
    if (!delegate) return Result::failed("the app runs no session to end");
    delegate->logout();
    return Result::done("signed out");
}

Result restart(HostSession& session, const std::string&) {
    if (!session.restartApp()) return Result::failed("this host cannot start the app again");
    // The app can exit while it is launching, since HostApp's exit handler passes the status to
    // the session. The restart itself still took place, so this counts as done.
    if (session.exitStatus()) return Result::done("the app started again and exited");
    return Result::done("the app started again");
}

// A page of the app by its registered class name, given its setters' arguments: pushed on the
// navigation stack on screen, else presented over the visible page.
Result page(HostSession& session, const std::string& argument) {
    const auto words = HostWordSplit::of(argument);
    if (words.first.empty()) return Result::missing("NAME");
    auto& registry = KibPageRegistry::shared();
    // Checked before the arguments are read, so an unknown name is reported as such even when the
    // JSON after it is bad too.
    if (!registry.hasPage(words.first))
        return Result::failed("no page is registered as " + words.first);
    KibPageArguments arguments;
    if (!words.rest.empty()) {
        auto given = platform::JsonText::parse(words.rest);
        if (!given || !given->is_object()) return Result::failed("page takes a JSON object");
        // With {"id": 7} the page gets the argument "id" with the value 7. A list such as [7]
        // parses as JSON but was refused above, as it has no names to match to setters.
        for (const auto& [key, value] : given->items()) arguments[key] = value;
    }
    auto& driver = session.driver();
    auto* visible = driver.visiblePage();
    // Needed for a push as well as for presenting, and tested before the page is built, so none is
    // made that has nowhere to open.
    if (!visible) return Result::failed("no page is on screen to open it from");
    auto opened = registry.pageWithClassName(words.first, arguments);
    if (auto* nav = driver.visibleNavigationController()) {
        nav->pushViewController(opened, true);
        return Result::done("pushed " + words.first);
    }
    visible->presentViewController(opened, true, nullptr);
    return Result::done("presented " + words.first);
}

}  // namespace

void HostAppCommands::addTo(HostCommandTable& table) {
    table.add({"logout", "logout", "sign the user out, as the profile page does", logout});
    table.add({"restart", "restart",
               "end the app and start it again on the same data (the demo keeps running)",
               restart});
    table.add({"page", "page NAME [JSON]",
               "open a page of the app by its class name, with its setters' arguments", page});
}

}  // namespace host
