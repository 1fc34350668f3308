#include "host/HostDeviceCommands.h"

#include <set>

#include "host/HostCommandTable.h"
#include "host/HostNumber.h"
#include "host/HostSession.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatePicker.h"

namespace host {

namespace {

using Result = HostCommandResult;

constexpr int kMostDeletes = 1000;

Result deleteKey(HostSession& session, const std::string& argument) {
    int times = 1;
    if (!argument.empty()) {
        auto given = hostNumber<int>(argument);
        if (!given || *given < 1 || *given > kMostDeletes)
            return Result::failed("delete takes a count from 1 to 1000");
        times = *given;
    }
    return Result::of(session.driver().deleteBackward(times));
}

// A date, a time or both in the device zone; what is not given stays as the picker holds it.
std::optional<double> momentOf(const std::string& text, double current) {
    const platform::DateFormatter day("yyyy-MM-dd"), time("HH:mm"), both("yyyy-MM-dd HH:mm");
    if (both.dateFromString(text)) return both.dateFromString(text);
    if (day.dateFromString(text))
        return both.dateFromString(text + " " + time.stringFromDate(current));
    if (time.dateFromString(text))
        return both.dateFromString(day.stringFromDate(current) + " " + text);
    return std::nullopt;
}

Result date(HostSession& session, const std::string& argument) {
    if (argument.empty()) return Result::missing("VALUE");
    auto picker = session.driver().findDatePicker();
    if (!picker) return Result::failed("no date picker is shown");
    auto moment = momentOf(argument, picker->date());
    if (!moment) return Result::failed("date takes yyyy-MM-dd, HH:mm or yyyy-MM-dd HH:mm");
    return Result::of(session.driver().pickDate(picker, *moment));
}

Result toggle(HostSession& session, const std::string& argument) {
    if (argument.empty()) return Result::missing("TARGET");
    return Result::of(session.driver().toggle(argument));
}

Result net(HostSession&, const std::string& argument) {
    using platform::net::NetworkStatus;
    auto monitor = platform::net::Reachability::shared();
    if (argument == "off") {
        if (!monitor->isReachable()) return Result::failed("the network is off already");
        monitor->setStatus(NetworkStatus::NotReachable);
        return Result::done("the network is off");
    }
    if (argument == "on") {
        if (monitor->isReachable()) return Result::failed("the network is on already");
        monitor->setStatus(NetworkStatus::ReachableViaWiFi);
        return Result::done("the network is on (Wi-Fi)");
    }
    return Result::failed("net takes off or on");
}

Result apps(HostSession&, const std::string& argument) {
    std::set<std::string> schemes;
    std::string shown;
    for (const auto& word : hostWords(argument)) {
        schemes.insert(word.substr(0, word.find(':')));
        shown += " " + word.substr(0, word.find(':'));
    }
    platform::Application::sharedApplication().setInstalledSchemes(std::move(schemes));
    return Result::done(shown.empty() ? "no other app is installed" : "installed apps:" + shown);
}

}  // namespace

void HostDeviceCommands::addTo(HostCommandTable& table) {
    const HostCommandTable::Command commands[] = {
        {"delete", "delete [N]", "press the delete key (N times)", deleteKey},
        {"date", "date VALUE",
         "turn the date picker on screen to yyyy-MM-dd, HH:mm or both (device time zone)", date},
        {"toggle", "toggle TARGET", "turn the switch of the label (or #NAME, or switch)", toggle},
        {"net", "net off|on", "take the device off the network, or back on", net},
        {"apps", "apps [SCHEME...]", "the other apps installed, by their URL schemes", apps},
    };
    for (const auto& command : commands) table.add(command);
}

}  // namespace host
