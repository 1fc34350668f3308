#include "host/HostSession.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "host/HostStandardCommands.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ThreadCpuTime.h"
#include "platform/net/NetworkSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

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

// The CPU time the main thread has used outside the loop's waits: waiting for an answer or a
// timer adds nothing, not even the kernel's part of each sleep.
double threadBusySeconds() {
    return platform::threadCpuSeconds() - platform::RunLoop::main().waitedCpuSeconds();
}

}  // namespace

HostSession::HostSession(EmbeddedDemo* demo) : demo_(demo) {
    HostStandardCommands::addTo(commands_);
}

void HostSession::setTimed(bool timed) {
    timed_ = timed;
    platform::RunLoop::main().setCountsWaits(timed);
}

HostCommandResult HostSession::execute(std::string_view line) {
    if (HostCommandLine::isEmpty(line)) return HostCommandResult::done();
    const double began = timed_ ? threadBusySeconds() : 0;
    auto result = commands_.run(*this, line);
    settle();
    if (timed_) {
        for (platform::Window* window : platform::Application::sharedApplication().windows()) {
            if (!window->isHidden()) window->layoutAndDisplay();
        }
        lastBusySeconds_ = threadBusySeconds() - began;
    }
    if (exitStatus_) result.quit = true;
    return result;
}

void HostSession::settle() {
    auto& loop = platform::RunLoop::main();
    loop.runUntilIdle(kTransferWaitSeconds);
    const double started = loop.now();
    while (loop.now() - started < kLongestSettle) {
        const auto next = loop.secondsUntilNextOneOff();
        if (!next || *next > kSettleGrace) break;
        // A little past the moment, so that the work is due when the loop looks.
        loop.runFor(*next + 0.01);
        loop.runUntilIdle(kTransferWaitSeconds);
    }
}

void HostSession::pass(double seconds) {
    auto& loop = platform::RunLoop::main();
    if (!loop.virtualClock()) {
        loop.runFor(seconds);
        return;
    }
    const double target = loop.now() + seconds;
    // Once transfers outlasted a step's wait, later steps do not wait for the same ones again.
    int stalledAt = -1;
    while (loop.now() < target) {
        if (loop.externalWorkCount() != stalledAt)
            stalledAt = loop.runUntilIdle(kVirtualStepTransferWait) ? -1 : loop.externalWorkCount();
        loop.runFor(std::min(kVirtualStep, target - loop.now()));
    }
}

std::string HostSession::topPageName() const {
    const platform::ViewController* page = driver_.visiblePage();
    if (!page) return "";
    const char* mangled = typeid(*page).name();
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

std::string HostSession::statusLine() {
    auto& app = platform::Application::sharedApplication();
    std::string line = std::string("[status] ") + stateName(app.applicationState());
    if (app.applicationIconBadgeNumber() != 0)
        line += " · badge " + std::to_string(app.applicationIconBadgeNumber());
    if (app.isStatusBarHidden()) line += " · bar hidden";
    // The phone's network is named once a person changed it from the start (Wi-Fi alone).
    const auto& network = platform::net::NetworkSettings::shared();
    if (!(network.state() == platform::net::NetworkSettings::State{}))
        line += " · " + network.description();
    return line + "\n";
}

std::string HostSession::screen() {
    std::string out = statusLine() + driver_.screen(platform::ScreenDetail::Handles);
    const auto& opened = platform::Application::sharedApplication().openedURLs();
    // A new app starts its record again.
    if (openedShown_ > opened.size()) openedShown_ = 0;
    for (; openedShown_ < opened.size(); ++openedShown_) {
        const auto& url = opened[openedShown_];
        out += "[opened outside] " + url.substr(0, url.find('?')) + "\n";
    }
    for (const auto& note : notes_) out += note + "\n";
    notes_.clear();
    return out;
}

bool HostSession::restartApp() {
    if (!restart_) return false;
    restart_();
    settle();
    return true;
}

}  // namespace host
