// The class pages' walk (tests/host/scripts/class-pages.kib) as a person repeats it with
// `./dev run`: signed in, the face-to-face class home, its schedule by day with one activity's
// detail, its homework with a reviewed homework's marked page, and a teaching document
// downloaded and opened in the preview.
#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

TEST_F(KibScriptTest, TheClassPagesWalkShowsTheScheduleHomeworkAndADownloadedDocument) {
    const auto run = walk("class-pages");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // The schedule: the January day first, a lecture's row naming its lecturer.
    EXPECT_TRUE(contains(out, "[nav] [image:btn_back_normal] | 日程 | \n")) << out;
    EXPECT_TRUE(contains(out,
                         "\"01月02日\"\nrow 0:0\n  \"新年第一课：结业论文写作指导\"\n"
                         "  \"主讲人:李老师\"\n"))
        << out;
    // The activity's detail, five rows of a lecture.
    EXPECT_TRUE(contains(out, "[nav] [image:btn_back_normal] | 日程详情 | \n")) << out;
    EXPECT_TRUE(
        contains(out, "row 0:4\n  \"讲师介绍：\"\n  \"党校教授，长期从事领导科学研究。\"\n"))
        << out;
    // The homework list and the reviewed homework's marked page.
    EXPECT_TRUE(contains(out,
                         "  \"领导力案例分析\"\n  \"2025-12-15至2025-12-17\"\n  \"92\"\n"
                         "  \"状态：已点评\"\n"))
        << out;
    EXPECT_TRUE(contains(out, "\"领导力案例分析\"\n\"92\"\n\"分析透彻，建议结合更多数据。\"\n"))
        << out;
    // The materials: the first document downloaded, then opened in the preview.
    EXPECT_TRUE(contains(out, "tapped \"下载\"\n")) << out;
    EXPECT_TRUE(
        contains(out,
                 "row 0:0\n  \"教材第1讲 课程讲义.pdf\"\n  image class_textbook_default_file\n"
                 "  [打开]\n"))
        << out;
    EXPECT_TRUE(contains(out, "[nav]  | 教材第1讲 课程讲义.pdf | [完成]\n")) << out;
}

}  // namespace
}  // namespace host::test
