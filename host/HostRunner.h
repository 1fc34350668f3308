#pragma once

#include <istream>
#include <ostream>

namespace host {

class HostSession;

// Feeds a session its commands and prints what each did and the screen after it.
class HostRunner {
  public:
    // Every line of the script in turn (blank lines and "# …" skipped). Stops at the first
    // command that finds nothing to act on, or is unknown, with 1; else 0, or the status the app
    // exited with. With `timings` each screen is followed by the command's "[timing]" line.
    static int runScript(HostSession& session, std::istream& script, std::ostream& out,
                         bool timings = false);
    // A prompt, a line, its result and the screen, until "quit" or the end of the input; the run
    // loop turns while the person types.
    static int runInteractive(HostSession& session, int inputFd, std::ostream& out,
                              bool timings = false);

    static constexpr const char* kPrompt = "kib> ";
};

}  // namespace host
