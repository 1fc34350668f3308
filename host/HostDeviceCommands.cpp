/*
 * Handlers for the phone's controls and surroundings, entered into the command table by addTo().
 * Those for delete, date, toggle and rate check their argument and then act through the session's
 * driver, whose result they pass on. The others ignore the session and change state shared by the
 * whole process: the network settings, the installed URL schemes and the mail and texting answers.
 * Malformed arguments are mostly answered with a failure that spells out the accepted form.
 */
#include "host/HostDeviceCommands.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "host/HostCommandTable.h"
#include "host/HostNumber.h"
#include "host/HostSession.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/net/NetworkSettings.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/MessageComposeViewController.h"

namespace host {

namespace {

using Result = HostCommandResult;

// The refusal in deleteKey() spells this limit out as text, so the two must change together.
constexpr int kMostDeletes = 1000;

Result deleteKey(HostSession& session, const std::string& argument) {
    int times = 1;
    if (!argument.empty()) {
        // hostNumber() reads the argument whole, so "3x" is refused and not taken as 3. No
        // argument at all means one press.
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
    // The full form is tried first, then each half is completed from the picker's present moment
    // and parsed again. With the picker at 2024-05-03 08:30, "09:15" becomes "2024-05-03 09:15",
    // and "2024-06-01" becomes "2024-06-01 08:30".
    if (both.dateFromString(text)) return both.dateFromString(text);
    if (day.dateFromString(text))
        return both.dateFromString(text + " " + time.stringFromDate(current));
    if (time.dateFromString(text))
        return both.dateFromString(day.stringFromDate(current) + " " + text);
    return std::nullopt;
}

Result date(HostSession& session, const std::string& argument) {
    if (argument.empty()) return Result::missing("VALUE");
    // The picker is looked up before the text is read, because a lone day or time needs its
    // present date to be complete.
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

Result rate(HostSession& session, const std::string& argument) {
    if (argument.empty()) return Result::missing("N");
    // Only the first space divides: "4 Room service" gives the number "4" and the text "Room
    // service". With no space, find() returns npos, and substr(0, npos) takes the whole argument
    // as the number.
    const auto space = argument.find(' ');
    const std::string number = argument.substr(0, space);
    const std::string after = space == std::string::npos ? "" : argument.substr(space + 1);
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    // strtod() stops at the first character it cannot use. An end still at the start means no
    // number was read, and an end short of the terminator means something follows it, as in "4x";
    // both are refused.
    if (end == number.c_str() || *end != '\0')
        return Result::failed("rate takes a number of stars");
    return Result::of(session.driver().rate(value, after));
}

// The phone's network settings: everything off and back, or Wi-Fi, cellular data (with its
// radio generation) and the SIM one by one.
Result netWifi(const std::vector<std::string>& words) {
    auto& settings = platform::net::NetworkSettings::shared();
    if (words.size() != 2 || (words[1] != "on" && words[1] != "off"))
        return Result::failed("net wifi takes on or off");
    settings.setWiFi(words[1] == "on");
    return Result::done("Wi-Fi is " + words[1]);
}

Result netCellular(const std::vector<std::string>& words) {
    auto& settings = platform::net::NetworkSettings::shared();
    if (words.size() == 2 && words[1] == "off") {
        settings.setCellular(std::nullopt);
        return Result::done("cellular data is off");
    }
    // setCellular() comes last in the condition, so it is called only once the words have the
    // right shape. When it turns the generation down, control falls through to the failure below.
    if (words.size() == 3 && words[1] == "on" && settings.setCellular(words[2]))
        return Result::done("cellular data is on (" + words[2] + ")");
    return Result::failed("net cellular takes on 4G|3G|2G, or off");
}

Result netSim(const std::vector<std::string>& words) {
    auto& settings = platform::net::NetworkSettings::shared();
    if (words.size() == 2 && words[1] == "none") {
        settings.setSim(std::nullopt);
        return Result::done("no SIM");
    }
    const auto digits = [](const std::string& code, std::size_t low, std::size_t high) {
        // Compares with '0' and '9' directly, so the test depends on neither the locale nor the
        // sign of char, as isdigit() would.
        return code.size() >= low && code.size() <= high &&
               std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // The codes stay text, which keeps leading zeros: "001 01" is accepted and stored as typed,
    // while "01 01" fails because its first code has two digits.
    if (words.size() == 3 && digits(words[1], 3, 3) && digits(words[2], 2, 3)) {
        settings.setSim(platform::net::Carrier{words[1], words[2]});
        return Result::done("SIM " + words[1] + " " + words[2]);
    }
    return Result::failed("net sim takes MCC MNC (3 and 2 or 3 digits), or none");
}

Result net(HostSession&, const std::string& argument) {
    auto& settings = platform::net::NetworkSettings::shared();
    const auto monitor = platform::net::Reachability::shared();
    const auto words = hostWords(argument);
    // "off" and "on" are compared with the whole argument, so "off now" matches neither and ends
    // at the failure on the last line. The wifi, cellular and sim forms are chosen by their first
    // word, and their handlers check the word count.
    if (argument == "off") {
        // The reachability monitor is asked, not the settings, so "off" is refused whenever the
        // monitor finds no network, whatever brought that about. In the same way "on" reaches
        // restoreFromOff() only while the network is unreachable.
        if (!monitor->isReachable()) return Result::failed("the network is off already");
        settings.switchAllOff();
        return Result::done("the network is off");
    }
    if (argument == "on") {
        if (monitor->isReachable()) return Result::failed("the network is on already");
        settings.restoreFromOff();
        return Result::done("the network is on (" + settings.description() + ")");
    }
    if (!words.empty() && words[0] == "wifi") return netWifi(words);
    if (!words.empty() && words[0] == "cellular") return netCellular(words);
    if (!words.empty() && words[0] == "sim") return netSim(words);
    return Result::failed("net takes off, on, wifi, cellular or sim");
}

Result apps(HostSession&, const std::string& argument) {
    std::set<std::string> schemes;
    std::string shown;
    for (const auto& word : hostWords(argument)) {
        schemes.insert(word.substr(0, word.find(':')));
        shown += " " + word.substr(0, word.find(':'));
    }
    // The new set is handed over whole and not added to an earlier one, so "apps" without words
    // leaves no scheme installed.
    platform::Application::sharedApplication().setInstalledSchemes(std::move(schemes));
    return Result::done(shown.empty() ? "no other app is installed" : "installed apps:" + shown);
}

// "on" or "off" for one of the device's yes-or-no answers.
Result deviceAnswer(const std::string& argument, const char* what, void (*set)(bool)) {
    // Checked before the setter is called, so any other word leaves the device's answer as it was.
    if (argument != "on" && argument != "off") return Result::failed("say on or off");
    set(argument == "on");
    return Result::done(std::string(what) + (argument == "on" ? " on" : " off"));
}

Result mail(HostSession&, const std::string& argument) {
    return deviceAnswer(argument, "mail account",
                        &platform::MailComposeViewController::setCanSendMail);
}

Result texting(HostSession&, const std::string& argument) {
    return deviceAnswer(argument, "texting",
                        &platform::MessageComposeViewController::setCanSendText);
}

}  // namespace

void HostDeviceCommands::addTo(HostCommandTable& table) {
    // Each row gives the name, usage, help and handler in the field order of Command. The name is
    // what the typed word must match; the usage is only shown in the help.
    const HostCommandTable::Command commands[] = {
        {"delete", "delete [N]", "press the delete key (N times)", deleteKey},
        {"date", "date VALUE",
         "turn the date picker on screen to yyyy-MM-dd, HH:mm or both (device time zone)", date},
        {"toggle", "toggle TARGET", "turn the switch of the label (or #NAME, or switch)", toggle},
        {"rate", "rate N [TEXT]", "touch the stars (the first after TEXT) to give N", rate},
        {"net", "net off|on|wifi on|off|cellular on 4G|3G|2G|off|sim MCC MNC|none",
         "take the device off the network or back on; set Wi-Fi, cellular data or the SIM", net},
        {"apps", "apps [SCHEME...]", "the other apps installed, by their URL schemes", apps},
        {"mail", "mail on|off", "give the device a mail account to send from, or take it away",
         mail},
        {"texting", "texting on|off", "let the device send text messages, or not", texting},
    };
    for (const auto& command : commands) table.add(command);
}

}  // namespace host
