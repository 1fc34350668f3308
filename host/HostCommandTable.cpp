/*
 * Turns a typed line into a handler call: run() parses the line into a name and an argument, looks
 * the name up by exact match and hands the argument to the handler found. The parsers share one
 * set of blank characters and return copies, so their results outlive the text they were given.
 * run() does not screen out blank or comment lines; isEmpty() is the separate test for those.
 */
#include "host/HostCommandTable.h"

#include <algorithm>

namespace host {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// A note after a command ("link 完成注册   # the last page"): a "#" with blanks on both sides
// (or at the end) and what follows. A "#" that starts a word ("tap #scanBtn") is no note.
std::string_view withoutNote(std::string_view text) {
    // Starts at 1 because the character before is looked at, so a "#" in first place is never cut
    // here.
    for (std::size_t at = 1; at < text.size(); ++at) {
        const bool blankBefore = kBlanks.find(text[at - 1]) != std::string_view::npos;
        const bool blankAfter =
            at + 1 == text.size() || kBlanks.find(text[at + 1]) != std::string_view::npos;
        if (text[at] == '#' && blankBefore && blankAfter) return text.substr(0, at);
    }
    return text;
}

}  // namespace

HostCommandLine HostCommandLine::parse(std::string_view line) {
    // The inner trim drops leading blanks, so that a "#" opening the line sits at index 0; the
    // outer one drops the blanks left before a cut note.
    const std::string_view text = trimmed(withoutNote(trimmed(line)));
    const auto end = text.find_first_of(kBlanks);
    if (end == std::string_view::npos) return {std::string(text), {}};
    return {std::string(text.substr(0, end)), std::string(trimmed(text.substr(end)))};
}

bool HostCommandLine::isEmpty(std::string_view line) {
    const std::string_view text = trimmed(line);
    return text.empty() || text.front() == '#';
}

HostWordSplit HostWordSplit::of(std::string_view argument) {
    const std::string_view text = trimmed(argument);
    // Quoted text runs to the next quote: "two words" rest gives two words and rest. Without a
    // closing quote the text is split at the first blank and keeps its opening quote.
    if (text.size() > 1 && text.front() == '"') {
        const auto close = text.find('"', 1);
        if (close != std::string_view::npos) {
            return {std::string(text.substr(1, close - 1)),
                    std::string(trimmed(text.substr(close + 1)))};
        }
    }
    const auto end = text.find_first_of(kBlanks);
    if (end == std::string_view::npos) return {std::string(text), {}};
    return {std::string(text.substr(0, end)), std::string(trimmed(text.substr(end)))};
}

void HostCommandTable::add(Command command) {
    auto it = std::find_if(commands_.begin(), commands_.end(),
                           [&](const Command& c) { return c.name == command.name; });
    // Replacing in place keeps the command's position in the help.
    if (it != commands_.end()) {
        *it = std::move(command);
    } else {
        commands_.push_back(std::move(command));
    }
}

const HostCommandTable::Command* HostCommandTable::find(std::string_view name) const {
    for (const auto& command : commands_) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

std::string HostCommandTable::helpText() const {
    std::size_t width = 0;
    for (const auto& command : commands_) width = std::max(width, command.usage.size());
    std::string text;
    for (const auto& command : commands_) {
        // Pads each usage to the widest plus two: with usages of 4 and 10 characters, 8 and 2
        // blanks follow.
        text += command.usage + std::string(width - command.usage.size() + 2, ' ') + command.help +
                "\n";
    }
    return text;
}

HostCommandResult HostCommandTable::run(HostSession& session, std::string_view line) const {
    const auto parsed = HostCommandLine::parse(line);
    const Command* command = find(parsed.name);
    // An empty handler counts as unknown, since calling an empty std::function throws.
    if (!command || !command->run) {
        return HostCommandResult::failed("unknown command \"" + parsed.name + "\"; try \"help\"");
    }
    return command->run(session, parsed.argument);
}

std::vector<std::string> hostWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(kBlanks, at)) != std::string_view::npos) {
        const auto end = text.find_first_of(kBlanks, at);
        words.emplace_back(text.substr(at, end == std::string_view::npos ? end : end - at));
        // After the last word this is npos, from which the next search finds nothing, and the loop
        // ends.
        at = end;
    }
    return words;
}

}  // namespace host
