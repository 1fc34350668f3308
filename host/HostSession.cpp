#include "host/HostSession.h"

#include "host/HostStandardCommands.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"

namespace host {

namespace {

const char* stateName(platform::ApplicationState state) {
    switch (state) {
        case platform::ApplicationState::Active:
            return "active";
        case platform::ApplicationState::Inactive:
            return "inactive";
        default:
            return "background";
    }
}

}  // namespace

HostSession::HostSession(EmbeddedDemo* demo) : demo_(demo) {
    HostStandardCommands::addTo(commands_);
}

HostCommandResult HostSession::execute(std::string_view line) {
    if (HostCommandLine::isEmpty(line)) return HostCommandResult::done();
    auto result = commands_.run(*this, line);
    settle();
    if (exitStatus_) result.quit = true;
    return result;
}

void HostSession::settle() {
    auto& loop = platform::RunLoop::main();
    loop.runUntilIdle(kTransferWaitSeconds);
    // Work waiting for its moment (a page transition's end, a delayed step) gets its time;
    // timers alone do not hold the session up.
    if (loop.pendingTaskCount() == 0) return;
    loop.runFor(kSettleSeconds);
    loop.runUntilIdle(kTransferWaitSeconds);
}

std::string HostSession::statusLine() {
    auto& app = platform::Application::sharedApplication();
    std::string line = std::string("[status] ") + stateName(app.applicationState());
    if (app.applicationIconBadgeNumber() != 0)
        line += " · badge " + std::to_string(app.applicationIconBadgeNumber());
    if (app.isStatusBarHidden()) line += " · bar hidden";
    return line + "\n";
}

std::string HostSession::screen() const {
    return statusLine() + driver_.screen();
}

bool HostSession::restartApp() {
    if (!restart_) return false;
    restart_();
    settle();
    return true;
}

}  // namespace host
