// Runs the kib binary on the account module's start-up walk.

#include <string>

#include "platform/foundation/ProgramTree.h"
#include "tests/host/support/KibScriptFixture.h"

namespace {

using namespace host::test;

TEST_F(KibScriptTest, TheSignOnPageAsksForTheDomainListOnceAcrossARestart) {
    allowSlowAccountAnswers();
    const auto run = walk("account-start");
    EXPECT_EQ(run.status, 0) << run.output;
    // The empty tag is part of the text counted, so the same path listed with another tag does not
    // match.
    const std::string line = "/api/tysuit/getDomailList.do tag \"\"";
    const auto restart = run.output.find("> restart");
    ASSERT_NE(restart, std::string::npos) << run.output;
    const auto before = run.output.substr(0, restart);
    const auto after = run.output.substr(restart);
    // Counting each side of the restart separately pins where the lines fall: two before and none
    // after would give the same total of two, yet fail here.
    EXPECT_EQ(occurrences(before, line), 1u) << run.output;
    EXPECT_EQ(occurrences(after, line), 1u) << "the stored list is fresh\n" << run.output;
    EXPECT_TRUE(contains(after, "clientId")) << "field names are listed";
    EXPECT_FALSE(contains(run.output, "6qLetsPGipdLFrLkB127iEtBUVhsoE41")) << "no secret shown";
}

}  // namespace
