/*
 * Holds the commands that come with every session and registers them, together with those of the
 * other command groups, in the session's table. Each function gets the session and the text after
 * the command's name, checks that text, acts through the driver or the shared application, and
 * turns the outcome into a result. The functions do not print or wait for effects to show: the
 * session settles the run loop after each command, and the runner then prints the message and the
 * screen.
 */
#include "host/HostStandardCommands.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "host/EmbeddedDemo.h"
#include "host/HostAppCommands.h"
#include "host/HostCommandTable.h"
#include "host/HostDeviceCommands.h"
#include "host/HostListCommands.h"
#include "host/HostMediaCommands.h"
#include "host/HostNumber.h"
#include "host/HostSession.h"
#include "host/HostTouchCommands.h"
#include "host/HostTovraCommands.h"
#include "host/HostWebCommands.h"
#include "platform/foundation/JsonText.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/CaptureSession.h"
#include "platform/ui/Application.h"
#include "platform/ui/DrawerController.h"

namespace host {

namespace {

using Result = HostCommandResult;

// "\n" is the return key, "\\" a backslash.
std::string keysOf(const std::string& text) {
    std::string keys;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only these two pairs are escapes; a backslash before another character, or at the end of
        // the text, stays as it is. The characters a\nb give a, the return key and b. The ++i
        // below steps over the pair's second character, so that in \\n the n is not read as part
        // of another escape.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            keys += text[++i] == 'n' ? '\n' : '\\';
        } else {
            keys += text[i];
        }
    }
    return keys;
}

// "@X,Y": a point of the screen.
std::optional<platform::Point> pointOf(const std::string& argument) {
    // The shortest point is "@1,2", which has four characters.
    if (argument.size() < 4 || argument[0] != '@') return std::nullopt;
    const auto comma = argument.find(',');
    if (comma == std::string::npos) return std::nullopt;
    // The number starts after the "@", so its length is comma - 1: in "@10,20" the comma is at 3
    // and the two characters "10" are read.
    auto x = hostNumber<double>(std::string_view(argument).substr(1, comma - 1));
    auto y = hostNumber<double>(std::string_view(argument).substr(comma + 1));
    if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) return std::nullopt;
    return platform::Point{*x, *y};
}

// The first character chooses the way: "@" is a point and is not tried as text when it is
// malformed, so "@home" fails. The rest goes to the driver as it stands, including a lone "#".
Result tap(HostSession& session, const std::string& argument) {
    if (argument.empty()) return Result::missing("TEXT or #TAG");
    if (argument[0] == '@') {
        auto point = pointOf(argument);
        if (!point) return Result::failed("tap @X,Y takes a point of the screen");
        return Result::of(session.driver().tapAt(*point));
    }
    // The handle is looked up first only to word the failure: "#12" reads as a tag and "#save" as
    // a name. When it is found, the tap below goes through the driver with the same text.
    if (argument.size() > 1 && argument[0] == '#' && !session.driver().findHandle(argument)) {
        const std::string mark = argument.substr(1);
        return Result::failed(hostNumber<long>(mark) ? "nothing shown has the tag " + mark
                                                     : "nothing shown is named " + mark);
    }
    return Result::of(session.driver().tap(argument));
}

Result type(HostSession& session, const std::string& argument) {
    if (argument.empty()) return Result::missing("TEXT");
    return Result::of(session.driver().type(keysOf(argument)));
}

Result back(HostSession& session, const std::string&) {
    return Result::of(session.driver().back());
}

// A row of a picker wheel, else a segment, with that title.
Result pick(HostSession& session, const std::string& argument) {
    if (argument.empty()) return Result::missing("TITLE");
    auto row = session.driver().pickRow(argument);
    if (row.ok) return Result::of(row);
    auto segment = session.driver().pickSegment(argument);
    // When neither a wheel nor a segment has the title, the wheel's failure is the one reported.
    return Result::of(segment.ok ? segment : row);
}

Result alert(HostSession& session, const std::string& argument) {
    if (argument.empty()) return Result::missing("BUTTON");
    return Result::of(session.driver().answerAlert(argument));
}

Result open(HostSession&, const std::string& argument) {
    if (argument.empty()) return Result::missing("URL");
    if (platform::Application::sharedApplication().handleOpenURL(argument, ""))
        return Result::done("the app opened " + argument);
    // The answer only says whether the app took the address over; links of the app's own scheme
    // are carried out all the same and answered no, so the screen tells what happened.
    return Result::done("the app answered no to " + argument);
}

Result drawer(HostSession& session, const std::string& argument) {
    auto& driver = session.driver();
    if (argument == "left") return Result::of(driver.openDrawer(platform::DrawerSide::Left));
    if (argument == "right") return Result::of(driver.openDrawer(platform::DrawerSide::Right));
    if (argument == "close") return Result::of(driver.closeDrawer());
    return Result::failed("drawer takes left, right or close");
}

Result scan(HostSession&, const std::string& argument) {
    if (argument.empty()) return Result::missing("TEXT");
    if (!platform::CaptureSession::injectCode(argument))
        return Result::failed("no camera is reading codes");
    return Result::done("the camera saw " + argument);
}

Result push(HostSession&, const std::string& argument) {
    auto payload = platform::JsonText::parse(argument);
    // Valid JSON is not enough: an array or a bare number is refused too, as the notification's
    // payload has to be an object.
    if (!payload || !payload->is_object()) return Result::failed("push takes a JSON object");
    auto& app = platform::Application::sharedApplication();
    // Read before the delivery, which may itself change the state; the message tells what the push
    // found.
    const bool opens = app.applicationState() == platform::ApplicationState::Background;
    app.receiveRemoteNotification(*payload);
    return Result::done(opens ? "the push opened the app" : "the push arrived");
}

Result background(HostSession&, const std::string&) {
    auto& app = platform::Application::sharedApplication();
    // Only the background state is refused, so an inactive app can still be sent there. The
    // opposite command accepts the background state alone.
    if (app.applicationState() == platform::ApplicationState::Background)
        return Result::failed("the app is in the background already");
    app.enterBackground();
    return Result::done("the app went to the background");
}

Result foreground(HostSession&, const std::string&) {
    auto& app = platform::Application::sharedApplication();
    if (app.applicationState() != platform::ApplicationState::Background)
        return Result::failed("the app is not in the background");
    app.enterForeground();
    return Result::done("the app came to the foreground");
}

Result wait(HostSession& session, const std::string& argument) {
    auto seconds = hostNumber<double>(argument);
    // The finite check is needed besides the range: NaN compares false with both limits and would
    // slip through them.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0 ||
        *seconds > HostStandardCommands::kLongestWait) {
        // The 3600 in this text is written out by hand and has to follow kLongestWait.
        return Result::failed("wait takes seconds from 0 to 3600");
    }
    // The session settles after this as after other commands, so work due shortly after the wait
    // may have run too by the time the screen is read.
    session.pass(*seconds);
    return Result::done("waited " + argument + " s");
}

Result demoCommand(HostSession& session, const std::string& argument) {
    // The session's demo pointer is null unless the host passed one in.
    if (!session.demo())
        return Result::failed("no embedded demo runs: the settings point elsewhere");
    // The newlines at the end of the answer are cut because the runner ends the message with its
    // own. An answer of nothing but newlines becomes empty and prints no message.
    auto result = session.demo()->command(argument);
    while (!result.text.empty() && result.text.back() == '\n') result.text.pop_back();
    return {result.ok, result.text};
}

// Has nothing to do itself: the screen is printed after every command that runs, so an empty
// success is enough.
Result screen(HostSession&, const std::string&) {
    return Result::done();
}

// The process's resident memory in MB from its status file ("VmHWM" the peak, "VmRSS" now).
std::optional<double> residentMegabytes(const std::string& field) {
    // Where this file cannot be opened, the first getline fails and the function gives nothing.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The colon makes the whole field name match, not just the start of a longer one.
        if (!line.starts_with(field + ":")) continue;
        // "VmHWM:    12345 kB"
        char* end = nullptr;
        // The + 1 steps over the colon; strtod then skips the blanks and stops before " kB". 12345
        // kB gives 12345 / 1024, about 12.06 MB, printed as 12.1.
        const double kilobytes = std::strtod(line.c_str() + field.size() + 1, &end);
        // strtod leaves end at the start when it finds no number; the search then goes on rather
        // than reporting 0.
        if (end != line.c_str() + field.size() + 1) return kilobytes / 1024;
    }
    return std::nullopt;
}

Result memory(HostSession&, const std::string&) {
    const auto peak = residentMegabytes("VmHWM");
    const auto now = residentMegabytes("VmRSS");
    // Both figures are required; one alone is not shown.
    if (!peak || !now) return Result::failed("the process's memory cannot be read");
    char line[64];
    std::snprintf(line, sizeof line, "memory peak %.1f MB, now %.1f MB", *peak, *now);
    return Result::done(line);
}

// A success that carries the quit flag: the runner still prints the screen, then leaves its loop
// with the app's exit status or 0.
Result quit(HostSession&, const std::string&) {
    Result result = Result::done();
    result.quit = true;
    return result;
}

// The text comes from the session's own table, so it covers the commands the other groups added as
// well.
Result help(HostSession& session, const std::string&) {
    return Result::done(session.commands().helpText());
}

}  // namespace

// The session's constructor calls this on its table, before a command can run.
void HostStandardCommands::addTo(HostCommandTable& table) {
    // Each entry holds the command's name, its usage, its help text and the function to run. The
    // usage repeats by hand what the function parses, so a change to one needs the same change in
    // the other.
    const HostCommandTable::Command commands[] = {
        {"tap", "tap TEXT|image:NAME|#NAME|@X,Y",
         "tap what shows the text or picture, the view with the identifier or tag, or a point",
         tap},
        {"type", "type TEXT", "type into the focused field (\\n is the return key)", type},
        {"back", "back", "go back in the navigation bar", back},
        {"pick", "pick TITLE", "turn a picker to the row, or pick the segment, of that title",
         pick},
        {"drawer", "drawer left|right|close", "open a side of the drawer on screen, or close it",
         drawer},
        {"alert", "alert BUTTON", "answer the alert on screen", alert},
        {"scan", "scan TEXT", "hold a QR code with the text in front of the camera", scan},
        {"push", "push JSON",
         "deliver a remote notification (in the background: open the app from it)", push},
        {"open", "open URL", "hand the app a URL to open", open},
        {"background", "background", "send the app to the background", background},
        {"foreground", "foreground", "bring the app back", foreground},
        {"demo", "demo COMMAND", "a control command of the embedded demo (demo help)", demoCommand},
        {"wait", "wait SECONDS", "let the app run for that long", wait},
        {"screen", "screen", "show the screen again", screen},
        {"memory", "memory", "the process's peak and present resident memory", memory},
        {"quit", "quit", "end the session", quit},
        {"help", "help", "this list", help},
    };
    // The local array ends with this function, so the table must be given each entry here.
    for (const auto& command : commands) table.add(command);
    HostListCommands::addTo(table);
    HostTouchCommands::addTo(table);
    HostDeviceCommands::addTo(table);
    HostAppCommands::addTo(table);
    HostWebCommands::addTo(table);
    HostTovraCommands::addTo(table);
    // The system image picker's person.
    HostMediaCommands::addTo(table);
}

}  // namespace host
