// The evaluation walk (tests/host/scripts/evaluation.kib) as a person repeats it with
// `./dev run`: the role-6 class's summary, the trainee's own course stars, satisfaction form and
// web evaluation, a course published, a distribution, a reminder, and a questionnaire published
// with those who have not answered it.
#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

TEST_F(KibScriptTest, TheEvaluationWalkRatesPublishesRemindsAndListsNonParticipants) {
    const auto run = walk("evaluation");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    for (const char* text :
         {"反应层评估", "★★★☆☆ 3", "一般", "发表成功", "培训班总体满意度评估", "★★★★☆ 4",
          "在线评估 ca3103", "评估详情", "平均分 4.42", "13人", "未评估学员", "发送成功",
          "调查问卷", "29%", "未参与问卷调查学员", "王军"}) {
        EXPECT_TRUE(contains(out, text)) << text << "\n" << out;
    }
    EXPECT_TRUE(contains(out,
                         "kib.assess.saveassessinfo -> 200 10000\n  payload "
                         "[\"c1003\",\"10001\",[{\"assessId\":\"ca3101\",\"assessScore\":3}],"
                         "\"\"]"))
        << out;
    EXPECT_TRUE(contains(out,
                         "kib.assess.updatecourseassessstatus -> 200 10000\n  payload "
                         "[\"ca3102\",1]"))
        << out;
    EXPECT_TRUE(contains(out,
                         "kib.assess.sendremindinfo -> 200 10000\n  payload "
                         "[\"c1003\",\"10001\",\"10002,10004,10005\"]"))
        << out;
    EXPECT_TRUE(contains(out,
                         "kib.questionnare.publishquestionnare -> 200 10000\n  payload "
                         "[\"10001\",\"c1003\",\"p5101\",\"1\"]"))
        << out;
}

}  // namespace
}  // namespace host::test
