/*
 * Follows a typed line on its way to a command: the line is split into a name and an argument,
 * notes are dropped, and the table looks up the name and runs its handler with the session and the
 * argument. A separate splitter takes a first word that may be quoted. The last test fills a table
 * with the host's standard commands and holds it against a fixed list of names.
 */
#include "host/HostCommandTable.h"

#include <gtest/gtest.h>

#include "host/HostSession.h"
#include "host/HostStandardCommands.h"

namespace host {
namespace {

// One input and the two parts expected from it. In the word-split test, name holds the first word
// and argument the rest.
struct LineCase {
    const char* line;
    const char* name;
    const char* argument;
};

TEST(HostCommandLine, SplitsTheCommandFromItsTrimmedArgument) {
    const LineCase cases[] = {
        {"tap 下一页", "tap", "下一页"},
        {"  tap   Open a page  \r", "tap", "Open a page"},
        {"back", "back", ""},
        {"wait\t2.5", "wait", "2.5"},
        {"demo maintenance on", "demo", "maintenance on"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const auto parsed = HostCommandLine::parse(c.line);
        EXPECT_EQ(parsed.name, c.name) << c.line;
        EXPECT_EQ(parsed.argument, c.argument) << c.line;
    }
    // A line of blanks or of a note alone counts as empty; a "#" inside a command's argument does
    // not make it so.
    EXPECT_TRUE(HostCommandLine::isEmpty("   "));
    EXPECT_TRUE(HostCommandLine::isEmpty("  # a note"));
    EXPECT_FALSE(HostCommandLine::isEmpty("tap #3"));
}

TEST(HostCommandLine, LeavesOutANoteAfterTheCommand) {
    // In these cases a "#" opens a note only with a blank before it and a blank or the line's end
    // after it. So "#scanBtn", "#3" and "a#b" keep theirs, while "tap #3   # the third" is cut
    // back to "#3".
    const LineCase cases[] = {
        {"link 完成注册        # the registration page", "link", "完成注册"},
        {"tap #scanBtn", "tap", "#scanBtn"},
        {"wait 3 #", "wait", "3"},
        {"type a#b", "type", "a#b"},
        {"tap #3   # the third", "tap", "#3"},
    };
    for (const auto& c : cases) {
        const auto parsed = HostCommandLine::parse(c.line);
        EXPECT_EQ(parsed.name, c.name) << c.line;
        EXPECT_EQ(parsed.argument, c.argument) << c.line;
    }
}

TEST(HostWordSplit, TakesAQuotedFirstWordWhole) {
    // A closed pair of quotes is removed and may hold blanks or nothing at all. An unclosed quote
    // is an ordinary character, so that line splits at its first blank and the first word keeps
    // the quote.
    const LineCase cases[] = {
        {"username 张三", "username", "张三"},
        {"\"user name\" Zhang San ", "user name", "Zhang San"},
        {"\"unclosed name", "\"unclosed", "name"},
        {"alone", "alone", ""},
        {"\"\" empty", "", "empty"},
    };
    for (const auto& c : cases) {
        const auto split = HostWordSplit::of(c.line);
        EXPECT_EQ(split.first, c.name) << c.line;
        EXPECT_EQ(split.rest, c.argument) << c.line;
    }
}

TEST(HostCommandTable, RunsTheNamedHandlerAndRefusesAnUnknownName) {
    HostCommandTable table;
    std::vector<std::string> seen;
    // The handler holds seen by reference, so seen has to outlive every run of this command.
    table.add({"say", "say TEXT", "says it", [&](HostSession&, const std::string& argument) {
                   seen.push_back(argument);
                   return HostCommandResult::done("said " + argument);
               }});
    HostSession session;
    // The extra blanks before and after the argument are gone by the time the handler sees it.
    auto said = table.run(session, "say  hello there ");
    EXPECT_TRUE(said.ok);
    EXPECT_EQ(said.message, "said hello there");
    EXPECT_EQ(seen, std::vector<std::string>{"hello there"});

    auto unknown = table.run(session, "shout hello");
    EXPECT_FALSE(unknown.ok);
    EXPECT_EQ(unknown.message, "unknown command \"shout\"; try \"help\"");

    // A later issue's command replaces the one it names, in its place.
    table.add({"say", "say TEXT", "says it louder", [](HostSession&, const std::string& a) {
                   return HostCommandResult::done(a + "!");
               }});
    EXPECT_EQ(table.run(session, "say hi").message, "hi!");
    // Still one command, so the second add replaced the first and did not hide it behind a
    // duplicate. The help line is the usage, two blanks and the description.
    EXPECT_EQ(table.commands().size(), 1u);
    EXPECT_EQ(table.helpText(), "say TEXT  says it louder\n");
}

TEST(HostStandardCommands, EveryCommandOfTheHostIsThereWithItsUsage) {
    HostCommandTable table;
    HostStandardCommands::addTo(table);
    const char* names[] = {"tap",       "type",      "fill",       "submit",     "link",    "back",
                           "scroll",    "select",    "pick",       "drawer",     "alert",   "scan",
                           "push",      "open",      "background", "foreground", "demo",    "wait",
                           "screen",    "quit",      "help",       "logout",     "restart", "hold",
                           "longpress", "doubletap", "pan",        "swipe",      "delete",  "date",
                           "toggle",    "rate",      "net",        "apps",       "page",    "tovra",
                           "mail",      "texting",   "memory"};
    for (const char* name : names) {
        const auto* command = table.find(name);
        ASSERT_NE(command, nullptr) << name;
        EXPECT_TRUE(command->run) << name;
        EXPECT_NE(table.helpText().find(command->usage), std::string::npos) << name;
    }
    // The system image picker's person.
    const auto* photo = table.find("photo");
    ASSERT_NE(photo, nullptr);
    EXPECT_NE(table.helpText().find(photo->usage), std::string::npos);
    // The extra one is "photo", looked up apart above. The exact count means a new standard
    // command fails here until its name joins the list.
    EXPECT_EQ(table.commands().size(), std::size(names) + 1);
}

}  // namespace
}  // namespace host
