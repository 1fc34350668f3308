// The walk of work that must not be lost (tests/host/scripts/no-lost-work.kib) as a person
// repeats it with `./dev run`: a course video played offline whose records reach the demo once
// each, in order, when the network is back; a video popped while it plays that still sends its
// progress and "end"; and a reply typed offline that stays in the bar and goes later.
#include <string>

#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

// What the n-th "demo calls" (from 0) printed.
std::string callsAt(const std::string& out, int n) {
    std::size_t from = 0;
    for (int i = 0; i <= n; ++i) {
        from = out.find("> demo calls\n", i == 0 ? 0 : from + 1);
        if (from == std::string::npos) return "";
    }
    const auto to = out.find("\n> ", from + 1);
    return out.substr(from, to - from);
}

TEST_F(KibScriptTest, TheNoLostWorkWalkKeepsStudyRecordsAndAnOfflineReply) {
    const auto run = script(platform::ProgramTree::path("/tests/host/scripts/no-lost-work.kib"));
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;

    // Offline nothing reached the demo; back online the session's records came once, in order,
    // the end with the trace id its late start was given.
    EXPECT_TRUE(contains(callsAt(out, 0), "no calls")) << callsAt(out, 0);
    const auto resent = callsAt(out, 1);
    const auto start = resent.find("payload [7,\"start\",\"10001\",\"r701\",\"\",\"\"]");
    const auto progress = resent.find("learn.progress.sync");
    const auto end = resent.find("payload [7,\"end\",\"10001\",\"r701\",\"demo-trace-0001\",\"\"]");
    ASSERT_NE(start, std::string::npos) << resent;
    ASSERT_NE(progress, std::string::npos) << resent;
    ASSERT_NE(end, std::string::npos) << resent;
    EXPECT_LT(start, progress);
    EXPECT_LT(progress, end);
    EXPECT_EQ(occurrences(resent, "study.saveandupdate"), 2u) << resent;
    EXPECT_EQ(occurrences(resent, "learn.progress.sync"), 1u) << resent;

    // The pop out of a playing video sent its progress and its end.
    const auto popped = callsAt(out, 2);
    EXPECT_EQ(occurrences(popped, "learn.progress.sync"), 1u) << popped;
    EXPECT_EQ(occurrences(popped, "\"end\",\"10001\",\"r701\""), 1u) << popped;

    // The offline reply stayed with the network's words and went once when tapped again.
    EXPECT_TRUE(
        contains(out, "{/微笑车上写好的回复内容}\n[overlay error] 网络连接不可用，请稍后重试"))
        << out;
    const auto replied = callsAt(out, 3);
    EXPECT_EQ(occurrences(replied, "kib.v2.topic.review_addtid"), 1u) << replied;
    EXPECT_TRUE(contains(replied, "\"content\":\"/微笑车上写好的回复内容\"")) << replied;
}

}  // namespace
}  // namespace host::test
