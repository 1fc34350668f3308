/*
 * Checks how HostOptions::parse turns an argument list into either a set of options or a problem
 * text. A good list fills options, and flags left out take their defaults; a bad one leaves
 * options empty and names the first thing wrong in problem. The last test covers the default data
 * folder, which depends on the environment, so it changes XDG_STATE_HOME and puts it back.
 */
#include "host/HostOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace host {
namespace {

TEST(HostOptions, TakesEachFlagWithItsValueAndDefaultsTheRest) {
    const auto parsed = HostOptions::parse(
        {"--script", "a.kib", "--data", "/tmp/kib", "--settings", "s.json", "--tls-dir", "ca"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->scriptFile, "a.kib");
    EXPECT_EQ(parsed.options->dataDir, "/tmp/kib");
    EXPECT_EQ(parsed.options->settingsFile, "s.json");
    EXPECT_EQ(parsed.options->tlsDir, "ca");
    EXPECT_FALSE(parsed.options->timings);
    // --timings takes no value: the --script after it must still be read as a flag of its own.
    const auto timed = HostOptions::parse({"--timings", "--script", "a.kib"});
    ASSERT_TRUE(timed.options);
    EXPECT_TRUE(timed.options->timings);
    EXPECT_EQ(timed.options->scriptFile, "a.kib");

    const auto plain = HostOptions::parse({});
    ASSERT_TRUE(plain.options);
    EXPECT_EQ(plain.options->settingsFile, HostOptions::defaultSettingsFile());
    EXPECT_EQ(plain.options->dataDir, HostOptions::defaultDataDir());
    EXPECT_TRUE(plain.options->scriptFile.empty());
}

TEST(HostOptions, RefusesWhatItDoesNotKnowAndFlagsWithoutValues) {
    struct Case {
        std::vector<std::string> arguments;
        const char* problem;
    };
    // An empty value counts as a missing one, and a bare word is refused like an unknown flag.
    const Case cases[] = {
        {{"--colour", "blue"}, "unknown option --colour"},
        {{"--script"}, "--script needs a value"},
        {{"--data", ""}, "--data needs a value"},
        {{"a.kib"}, "unknown option a.kib"},
    };
    for (const auto& c : cases) {
        const auto parsed = HostOptions::parse(c.arguments);
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.problem, c.problem);
    }
    // Help gives no options and no problem either, so a caller tells it from an error by the empty
    // text.
    const auto help = HostOptions::parse({"--help"});
    EXPECT_FALSE(help.options);
    EXPECT_TRUE(help.problem.empty());
}

TEST(HostOptions, TheDefaultSandboxIsUnderTheUsersStateFolder) {
    const char* state = std::getenv("XDG_STATE_HOME");
    // Copied before setenv, which may invalidate the text getenv pointed to.
    const std::string saved = state ? state : "";
    ::setenv("XDG_STATE_HOME", "/home/someone/.state", 1);
    EXPECT_EQ(HostOptions::defaultDataDir(), "/home/someone/.state/kib");
    // A relative folder would move with the working folder: not taken.
    ::setenv("XDG_STATE_HOME", "state", 1);
    EXPECT_NE(HostOptions::defaultDataDir(), "state/kib");
    // state is tested for null here but not read. An unset variable is removed again rather than
    // left set to an empty text.
    if (state) {
        ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_STATE_HOME");
    }
}

}  // namespace
}  // namespace host
