/*
 * Feeds command lines to a session, from a script or from a prompt, and prints the screen once
 * before the first of them. Each command then gives its message, the new screen and, if asked for,
 * its timing, in that order. A script ends at its first failed command, while the prompt carries
 * on after one. Both end with the app's exit status, or 0 when it set none.
 */
#include "host/HostRunner.h"

#include <cstdio>
#include <string>

#include "host/HostLineReader.h"
#include "host/HostSession.h"
#include "platform/foundation/RunLoop.h"

namespace host {

namespace {

// A person may leave the prompt alone for long; the loop looks again after this.
constexpr double kIdleTurnSeconds = 3600;

void report(const HostCommandResult& result, std::ostream& out) {
    // A result without a message prints nothing, not even the "! " of a failure.
    if (result.message.empty()) return;
    out << (result.ok ? "" : "! ") << result.message << "\n";
}

void reportTiming(const HostSession& session, std::size_t line, std::ostream& out) {
    char busy[32];
    // Seconds become milliseconds with two decimals: 0.01234 prints as "12.34".
    std::snprintf(busy, sizeof busy, "%.2f", session.lastBusySeconds() * 1e3);
    out << "[timing] line " << line << ": " << busy << " ms · " << session.topPageName() << "\n";
}

}  // namespace

int HostRunner::runScript(HostSession& session, std::istream& script, std::ostream& out,
                          bool timings) {
    session.setTimed(timings);
    out << session.screen();
    std::size_t number = 0;
    for (std::string line; std::getline(script, line);) {
        // Counted before blank lines are skipped, so the timing names the line's place in the
        // script.
        ++number;
        if (HostCommandLine::isEmpty(line)) continue;
        // getline leaves the "\r" of a CRLF line ending in place, and it would become part of the
        // command's argument.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out << "\n> " << line << "\n";
        const auto result = session.execute(line);
        report(result, out);
        out << session.screen();
        if (timings) reportTiming(session, number, out);
        out << std::flush;
        // Tested before quit, so a failed command gives 1 even when the app asked to exit during
        // it.
        if (!result.ok) return 1;
        if (result.quit) break;
    }
    return session.exitStatus().value_or(0);
}

int HostRunner::runInteractive(HostSession& session, int inputFd, std::ostream& out, bool timings) {
    session.setTimed(timings);
    HostLineReader reader(inputFd);
    std::size_t number = 0;
    out << session.screen();
    for (;;) {
        out << kPrompt << std::flush;
        std::optional<std::string> line;
        // A line that is ready is taken before the end of the input or an exit is looked at, so it
        // still runs. After an idle timeout the loop just goes round again.
        while (!(line = reader.take()) && !reader.ended() && !session.exitStatus()) {
            platform::RunLoop::main().runUntil(
                [&] { return reader.poll() || session.exitStatus().has_value(); },
                kIdleTurnSeconds);
        }
        // No line means that the input ended or the app asked to exit between commands; the
        // newline closes the open prompt.
        if (!line) {
            out << "\n";
            break;
        }
        ++number;
        const auto result = session.execute(*line);
        report(result, out);
        out << session.screen();
        if (timings) reportTiming(session, number, out);
        if (result.quit) break;
    }
    return session.exitStatus().value_or(0);
}

}  // namespace host
