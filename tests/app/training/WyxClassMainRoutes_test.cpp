// Every button of a face-to-face class home against every role: the page it opens by name,
// what that page is given and the title it is pushed with, or the notice that refuses the tap.
#include "app/training/main/WyxClassMainRoutes.h"

#include <gtest/gtest.h>

#include <string>

#include "app/training/model/KibClass.h"

namespace {

using B = WyxClassMainRoutes::Button;

// A destination becomes one line of text, so a table row can state the page, arguments, title and
// origin together. A refusal comes before everything else, then an empty class name reads as
// "nothing". A questionnaire for role 1, for example, reads as the page name, {"classId":"c9"} and
// " title 调查问卷".
std::string describe(const WyxClassMainRoutes::Destination& d) {
    if (d.refusal) return "refused " + *d.refusal;
    if (d.className.empty()) return "nothing";
    nlohmann::json arguments = nlohmann::json::object();
    // A json object keeps its keys sorted, so the order in which the route lists its arguments
    // does not matter. The expected texts must therefore have their keys in alphabetical order.
    for (const auto& [key, value] : d.arguments) arguments[key] = value;
    return d.className + " " + arguments.dump() + (d.title ? " title " + *d.title : "") +
           (d.originIsStackRoot ? " origin root" : "");
}

// The enrolment state is left unset and comes out as `user_checked` 0 in the class argument.
std::shared_ptr<KibClass> trainClass(long long role) {
    auto klass = std::make_shared<KibClass>();
    klass->setClass_id("c9");
    klass->setClass_name("班");
    klass->setUserRoleCode(role);
    return klass;
}

// The class as its pages receive it (keys in the JSON text's order).
std::string courseOf(long long role) {
    // `userRoleCode` stands before `user_checked` because a capital R sorts before an underscore.
    // The role is a bare number here, unlike the two-digit text that the broadcast board also
    // gets.
    return R"({"class_id":"c9","class_name":"班","userRoleCode":)" + std::to_string(role) +
           R"(,"user_checked":0})";
}

struct Row {
    B button;
    long long role;
    std::string expected;
};

// Sign-in and evaluation split the roles differently. Role 5 is refused at sign-in but gets the
// same evaluation list as role 4, while role 6 is sent to the administrators' page for both.
TEST(WyxClassMainRoutesTest, EachButtonLeadsByRoleToItsPageWithItsArgumentsAndTitle) {
    const auto course = courseOf;
    const Row rows[] = {
        {B::schedule, 4, "KibScheduleViewController {\"course\":" + course(4) + "}"},
        {B::address, 1, "WyxAlumniListViewController {\"course\":" + course(1) + "}"},
        {B::forum, 4,
         R"(KibTopicViewController {"courseId":"c9","topicRequestType":"96"} title 班)"},
        {B::teach, 2,
         "KibDocViewController {\"course\":" + course(2) +
             ",\"topicRequestType\":\"06\"} title 教材"},
        {B::data, 4,
         "KibDocViewController {\"course\":" + course(4) +
             ",\"topicRequestType\":\"00\"} title 资料"},
        {B::album, 4,
         "KibPhotoViewController {\"course\":" + course(4) +
             ",\"topicRequestType\":\"02\"} title 相册"},
        {B::broadcast, 4,
         R"(KibTopicViewController {"courseId":"c9","topicRequestType":"99","userRole":"04","userRoleCode":4} title 公告)"},
        {B::signUp, 5, "refused 签到只对学员开放"},
        {B::signUp, 4, "WyxStuSignMainController {\"trainClass\":" + course(4) + "}"},
        {B::signUp, 0, "AdminSignMainController {\"trainClass\":" + course(0) + "}"},
        {B::signUp, 6, "AdminSignMainController {\"trainClass\":" + course(6) + "}"},
        {B::evaluate, 6,
         "EvaluationViewController {\"classId\":\"c9\",\"mainClass\":" + course(6) +
             ",\"type\":0}"},
        {B::evaluate, 3,
         "EvaluationViewController {\"classId\":\"c9\",\"mainClass\":" + course(3) +
             ",\"type\":0}"},
        {B::evaluate, 5, R"(WyxRevEvaluateListController {"classId":"c9"})"},
        {B::evaluate, 4, R"(WyxRevEvaluateListController {"classId":"c9"})"},
        {B::questionnaire, 1,
         R"(WyxAdminQuestionnaireListController {"classId":"c9"} title 调查问卷)"},
        {B::questionnaire, 4,
         R"(WyxStuQuestionnaireListController {"classId":"c9"} title 调查问卷)"},
        {B::className, 6,
         R"(SignupDetailViewController {"classId":"c9","showSignupButton":false} origin root)"},
        {B::className, 4,
         R"(SignupDetailViewController {"classId":"c9","showSignupButton":true} origin root)"},
    };
    // The role is given twice, in the class and as its own argument. Both hold the same value in
    // these rows, so the table does not show which of the two a route reads.
    for (const auto& row : rows) {
        EXPECT_EQ(
            describe(WyxClassMainRoutes::destination(row.button, *trainClass(row.role), row.role)),
            row.expected)
            << "button " << static_cast<int>(row.button) << " role " << row.role;
    }
}

// The optional slots have no button value of their own: the title on the slot chooses the page.
// The title pushed with it may differ, as 作业 opens a page titled 培训班作业.
TEST(WyxClassMainRoutesTest, AnOptionalSlotOpensByItsTitleAndABlankOneOpensNothing) {
    const auto klass = trainClass(4);
    const std::string course = courseOf(4);
    EXPECT_EQ(describe(WyxClassMainRoutes::functionDestination("接送站", *klass)),
              R"(KibPickSendViewController {"classId":"c9","showPick":true} title 接送站)");
    EXPECT_EQ(describe(WyxClassMainRoutes::functionDestination("作业", *klass)),
              "WyxHomeworkViewController {\"course\":" + course + "} title 培训班作业");
    EXPECT_EQ(describe(WyxClassMainRoutes::functionDestination("课程", *klass)),
              "WyxCourseViewController {\"course\":" + course + "} title 课程");
    // An empty title gives a destination without a class name and without a refusal, so the tap
    // stays silent.
    EXPECT_EQ(describe(WyxClassMainRoutes::functionDestination("", *klass)), "nothing");
    // A class without an id still sends the empty text, never null.
    const auto bare = std::make_shared<KibClass>();
    // Role 0 gets the evaluation list of roles 4 and 5, although at sign-in it counts as an
    // administrator.
    EXPECT_EQ(describe(WyxClassMainRoutes::destination(B::evaluate, *bare, 0)),
              R"(WyxRevEvaluateListController {"classId":""})");
}

}  // namespace
