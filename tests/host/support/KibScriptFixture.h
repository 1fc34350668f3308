#pragma once

// Runs the kib binary on scripts, as a person would from the terminal.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"

namespace host::test {

namespace fs = std::filesystem;

struct KibRun {
    int status = -1;
    std::string output;
};

class KibScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        dir = fs::temp_directory_path() /
              ("kib-script-test-" + std::to_string(::getpid()) + "-" + std::to_string(stamp));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    // The paths come from the build and the test itself, never from outside input. kib runs in
    // the checkout, as `./dev run` does, so a walk's relative paths name the tree's files.
    // The log (standard error) goes to `logFile`, by default nowhere. The walks run on the
    // virtual clock, so a wait or a page transition takes what its work takes, not its seconds.
    // A run that asked for a picture the bundle lacks fails the test, naming the pictures.
    KibRun kib(const std::string& arguments, const fs::path& logFile = "/dev/null") {
        const fs::path missing = dir / "missing-pictures.txt";
        fs::remove(missing);
        const std::string command = "cd '" + platform::ProgramTree::root() + "' && '" +
                                    platform::ProgramTree::buildPath("/host/kib") + "' --data '" +
                                    (dir / "data").string() +
                                    "' --clock virtual --missing-pictures '" + missing.string() +
                                    "' " + arguments + " 2>'" + logFile.string() + "'";
        KibRun run;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            run.output.append(buffer, got);
        const int status = ::pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream names(missing);
        const std::string asked(std::istreambuf_iterator<char>(names), {});
        EXPECT_EQ(asked, "") << "the run asked for pictures the bundle lacks:\n" << asked;
        return run;
    }
    // The account module waits for an answer "timeInterval" seconds of the user defaults (6 when
    // unset; nothing in the module writes it, a host may), on the real clock kib runs by. A busy
    // test machine's TLS handshakes under the sanitizers may take longer; walks that are not
    // about the time-out give the module a minute in the sandbox they run on.
    void allowSlowAccountAnswers() {
        platform::UserDefaults defaults(std::make_shared<platform::Sandbox>(dir / "data"));
        defaults.setInteger(60, "timeInterval");
        ASSERT_TRUE(defaults.synchronize());
    }
    KibRun script(const fs::path& file, const std::string& more = "",
                  const fs::path& logFile = "/dev/null") {
        return kib("--script '" + file.string() + "' " + more, logFile);
    }

    // A walk of tests/host/scripts as a person runs it: `kib --script FILE` on this test's
    // sandbox, with just the options its first comment names.
    KibRun walk(const std::string& name, const fs::path& logFile = "/dev/null") {
        const auto file = walkFile(name);
        return script(file, walkOptions(file), logFile);
    }
    static fs::path walkFile(const std::string& name) {
        return platform::ProgramTree::path("/tests/host/scripts/" + name + ".kib");
    }
    // The first comment's line "Run with: OPTIONS" (paths relative to the checkout), if any.
    static std::string walkOptions(const fs::path& file) {
        static const std::string marker = "Run with: ";
        std::ifstream in(file);
        for (std::string line; std::getline(in, line) && line.rfind("#", 0) == 0;) {
            if (const auto at = line.find(marker); at != std::string::npos)
                return line.substr(at + marker.size());
        }
        return "";
    }
    // The next walk starts on a fresh sandbox.
    void freshSandbox() { fs::remove_all(dir / "data"); }

    fs::path dir;
};

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// How many times the part stands in the text, overlaps counted.
inline std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
}

// What a walk printed from a command on (its first time), or nothing when the command never ran.
inline std::string fromCommand(const std::string& out, const std::string& command) {
    const auto at = out.find("> " + command + "\n");
    return at == std::string::npos ? std::string() : out.substr(at);
}

}  // namespace host::test
