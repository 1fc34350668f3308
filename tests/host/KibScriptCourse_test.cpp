// The course walk (tests/host/scripts/course.kib) as a person repeats it with `./dev run`: the
// class's course list, a video played a while, the document turned to page 4 and closed, what
// the learning service received, and the second visit opening the document at page 4.
#include <string>

#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

TEST_F(KibScriptTest, TheCourseWalkStudiesAVideoAndADocumentAndResumesTheDocument) {
    const auto run = walk("course");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // The list and the course page with its chapters.
    EXPECT_TRUE(contains(out, "[nav] [image:btn_back_normal] | 课程 | \nrow 0:0\n")) << out;
    EXPECT_TRUE(contains(out, "\"类型：视频\"\n  \"必修\"\n  \"38%\"")) << out;
    EXPECT_TRUE(contains(out, "\"第一节 倒闸操作演示\"\n  image course_icon_played")) << out;
    EXPECT_TRUE(contains(out, "\"第二节 操作手册\"\n  image course_icon_text")) << out;
    EXPECT_TRUE(contains(out, "\"movie playing 0:0")) << out;
    // The document browser at page 4.
    EXPECT_TRUE(contains(out, "> scroll page 3\npage 4 of 5\n")) << out;
    EXPECT_TRUE(contains(out, "[nav] [image:btn_back_normal] | 第二节 操作手册 | ")) << out;

    // What the demo saw between opening the course and leaving it.
    const auto from = out.find("> demo calls\n");
    ASSERT_NE(from, std::string::npos) << out;
    const auto to = out.find("\n> ", from + 1);
    const std::string calls = out.substr(from, to - from);
    EXPECT_EQ(occurrences(calls, "study.saveandupdate"), 2u) << calls;
    EXPECT_EQ(occurrences(calls, "payload [7,\"start\",\"10001\",\"r701\",\"\",\"\"]"), 1u)
        << calls;
    EXPECT_EQ(occurrences(calls, "payload [7,\"end\",\"10001\",\"r701\",\"demo-trace-0001\",\"\"]"),
              1u)
        << calls;
    EXPECT_EQ(occurrences(calls, "learn.progress.sync"), 2u) << calls;
    EXPECT_TRUE(contains(calls,
                         "\"progress\":4.0,\"remote_host\":\"\",\"resourceType\":4,"
                         "\"resource_id\":\"r702\""))
        << calls;

    // The second visit: the document is the saved item and opens where the first visit stopped.
    const auto again = out.find("> tap #imageView", to);
    ASSERT_NE(again, std::string::npos) << out;
    EXPECT_TRUE(contains(out.substr(again), "\"4 / 5页\"")) << out.substr(again);
}

}  // namespace
}  // namespace host::test
