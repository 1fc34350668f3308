#include "host/HostAppCommands.h"

#include "app/session/delegate/KibAppDelegate.h"
#include "host/HostCommandTable.h"
#include "host/HostSession.h"

namespace host {

namespace {

using Result = HostCommandResult;

// The same logout the profile pages offer a signed-in user.
Result logout(HostSession&, const std::string&) {
    auto delegate = KibAppDelegate::current();
    if (!delegate) return Result::failed("the app runs no session to end");
    delegate->logout();
    return Result::done("signed out");
}

Result restart(HostSession& session, const std::string&) {
    if (!session.restartApp()) return Result::failed("this host cannot start the app again");
    if (session.exitStatus()) return Result::done("the app started again and exited");
    return Result::done("the app started again");
}

}  // namespace

void HostAppCommands::addTo(HostCommandTable& table) {
    table.add({"logout", "logout", "sign the user out, as the profile page does", logout});
    table.add({"restart", "restart",
               "end the app and start it again on the same data (the demo keeps running)",
               restart});
}

}  // namespace host
