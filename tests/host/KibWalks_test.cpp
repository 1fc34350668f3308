// Every walk under tests/host/scripts runs to its end as a person runs it by hand: on a fresh
// sandbox, `kib --script FILE` with just the options its first comment names. A walk whose own
// test runs it so by its name, with its assertions, is left to that test.
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

// The walks the host's tests run by name.
std::set<std::string> walksWithTheirOwnTest() {
    static const std::string call = "walk(\"";
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(platform::ProgramTree::path("/tests/host"))) {
        if (entry.path().filename().string().find("_test.cpp") == std::string::npos) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (auto at = source.find(call); at != std::string::npos; at = source.find(call, at + 1)) {
            const auto start = at + call.size();
            names.insert(source.substr(start, source.find('"', start) - start));
        }
    }
    return names;
}

std::vector<std::string> walkNames() {
    const auto tested = walksWithTheirOwnTest();
    std::vector<std::string> names;
    for (const auto& entry :
         fs::directory_iterator(platform::ProgramTree::path("/tests/host/scripts"))) {
        const auto name = entry.path().stem().string();
        if (entry.path().extension() == ".kib" && !tested.count(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class KibWalkTest : public KibScriptTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(KibWalkTest, RunsAsWrittenOnAFreshSandbox) {
    const auto run = walk(GetParam());
    EXPECT_EQ(run.status, 0) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Scripts, KibWalkTest, ::testing::ValuesIn(walkNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Each walk's own test names it as it is spelt: a misspelt name would leave the walk unrun.
TEST(KibWalks, EveryWalkATestRunsByNameExists) {
    for (const auto& name : walksWithTheirOwnTest())
        EXPECT_TRUE(fs::exists(platform::ProgramTree::path("/tests/host/scripts/" + name + ".kib")))
            << name;
}

}  // namespace
}  // namespace host::test
