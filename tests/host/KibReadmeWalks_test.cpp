// The README's walks run as a person pastes them into kib: each block marked as a walk by the
// comment above it, after what that comment says leads there (signed in, then a few taps), on
// a fresh sandbox. So the README cannot drift from what the app does.
#include <fstream>
#include <string>
#include <vector>

#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

struct ReadmeWalk {
    int line = 0;  // the block's first line in the README
    std::string lead;
    std::string commands;
};

void PrintTo(const ReadmeWalk& walk, std::ostream* out) {
    *out << "README line " << walk.line;
}

constexpr const char* kSigningIn = "<!-- walk: signing in -->";
constexpr const char* kFromSignOn = "<!-- walk from the sign-on page -->";
constexpr const char* kAfterSignIn = "<!-- walk after signing in";

// The lead named after "then:", one command between each " | ".
std::string leadCommands(const std::string& marker) {
    const auto then = marker.find("then: ");
    if (then == std::string::npos) return "";
    std::string text = marker.substr(then + 6, marker.rfind(" -->") - then - 6);
    std::string commands;
    for (std::size_t at; (at = text.find(" | ")) != std::string::npos; text.erase(0, at + 3))
        commands += text.substr(0, at) + "\n";
    return commands + text + "\n";
}

std::vector<ReadmeWalk> readmeWalks() {
    std::ifstream in(platform::ProgramTree::path("/README.md"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<ReadmeWalk> walks;
    std::string signingIn;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& marker = lines[i];
        if (marker.rfind("<!-- walk", 0) != 0 || lines[i + 1] != "```") continue;
        ReadmeWalk walk{static_cast<int>(i + 2), "", ""};
        for (std::size_t j = i + 2; j < lines.size() && lines[j] != "```"; ++j)
            walk.commands += lines[j] + "\n";
        if (marker == kSigningIn) signingIn = walk.commands;
        if (marker.rfind(kAfterSignIn, 0) == 0)
            walk.lead = signingIn + leadCommands(marker);
        else if (marker != kSigningIn && marker != kFromSignOn)
            continue;
        walks.push_back(walk);
    }
    return walks;
}

class KibReadmeWalkTest : public KibScriptTest, public ::testing::WithParamInterface<ReadmeWalk> {};

TEST_P(KibReadmeWalkTest, RunsAsPasted) {
    const auto& walk = GetParam();
    const auto run = script(write("readme.kib", walk.lead + walk.commands));
    EXPECT_EQ(run.status, 0) << "README line " << walk.line << "\n" << run.output;
}

INSTANTIATE_TEST_SUITE_P(Readme, KibReadmeWalkTest, ::testing::ValuesIn(readmeWalks()),
                         [](const ::testing::TestParamInfo<ReadmeWalk>& info) {
                             return "line_" + std::to_string(info.param.line);
                         });

// Every walk block is found: a marker mistyped would leave its block untested.
TEST(KibReadmeWalks, EveryMarkedBlockIsAWalk) {
    std::ifstream in(platform::ProgramTree::path("/README.md"));
    int markers = 0;
    for (std::string line; std::getline(in, line);) markers += line.rfind("<!-- walk", 0) == 0;
    EXPECT_EQ(static_cast<std::size_t>(markers), readmeWalks().size());
    EXPECT_GE(markers, 20);
}

}  // namespace
}  // namespace host::test
