/*
 * Registers the fill, submit and link commands and hands each to the session's driver, whose
 * answer becomes the command's result.
 */
#include "host/HostWebCommands.h"

#include "host/HostCommandTable.h"
#include "host/HostSession.h"

namespace host {

namespace {

using Result = HostCommandResult;

// The text may be empty: that clears the field.
Result fill(HostSession& session, const std::string& argument) {
    // Only a missing field is refused here; the rest of the line goes to the driver as the value.
    const auto words = HostWordSplit::of(argument);
    if (words.first.empty()) return Result::failed("missing FIELD");
    return Result::of(session.driver().webFill(words.first, words.rest));
}

Result submit(HostSession& session, const std::string& argument) {
    // An empty argument is passed on, since the form's name is optional.
    return Result::of(session.driver().webSubmit(argument));
}

Result link(HostSession& session, const std::string& argument) {
    // A link has no default, so an empty text fails before the driver is asked.
    if (argument.empty()) return Result::failed("missing TEXT");
    return Result::of(session.driver().webLink(argument));
}

}  // namespace

void HostWebCommands::addTo(HostCommandTable& table) {
    table.add({"fill", "fill FIELD TEXT",
               "fill the web page's field (by name or id; a name with blanks in \"quotes\")",
               fill});
    table.add({"submit", "submit [FORM]",
               "submit the web page's form (the named one, else the last filled one's)", submit});
    table.add({"link", "link TEXT", "follow the web page's link with the text", link});
}

}  // namespace host
