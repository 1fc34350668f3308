#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Driver.h"

namespace host {

class HostSession;

struct HostCommandResult {
    bool ok = true;
    // What was done, or why nothing was; may be empty.
    std::string message;
    bool quit = false;

    static HostCommandResult done(std::string message = {}) { return {true, std::move(message)}; }
    static HostCommandResult failed(std::string message) { return {false, std::move(message)}; }
    static HostCommandResult missing(const char* what) {
        return failed(std::string("missing ") + what);
    }
    // What the driver did, or why it did nothing.
    static HostCommandResult of(const platform::DriverResult& result) {
        return {result.ok, result.message};
    }
};

// One line split into its command word and the rest, the rest trimmed of surrounding blanks; a
// note after the command (" # …") is left out.
struct HostCommandLine {
    std::string name;
    std::string argument;

    static HostCommandLine parse(std::string_view line);
    // Comment ("# …") or blank: nothing to run.
    static bool isEmpty(std::string_view line);
};

// The first word of an argument (in double quotes when it holds blanks) and the rest after it.
struct HostWordSplit {
    std::string first;
    std::string rest;

    static HostWordSplit of(std::string_view argument);
};

// The blank-separated words of an argument.
std::vector<std::string> hostWords(std::string_view text);

// The host's commands by name: each a usage line, a line of help and its handler.
class HostCommandTable {
  public:
    using Handler = std::function<HostCommandResult(HostSession&, const std::string& argument)>;
    struct Command {
        std::string name;
        // "tap TEXT|#TAG"
        std::string usage;
        std::string help;
        Handler run;
    };

    // Adding a name again replaces its command.
    void add(Command command);
    const Command* find(std::string_view name) const;
    const std::vector<Command>& commands() const { return commands_; }
    // One line per command, its usage then its help, in the order they were added.
    std::string helpText() const;

    // Runs the line's command; an unknown one fails and names "help".
    HostCommandResult run(HostSession& session, std::string_view line) const;

  private:
    std::vector<Command> commands_;
};

}  // namespace host
