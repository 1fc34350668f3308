#pragma once

namespace httplib {
class Server;
}

namespace demo {

// The community site's evaluation pages: a web evaluation "/kib/evaluate/<id>" whose "完成评估"
// leads into the student area ("/kib/student/toPage?assessId=<id>"), a trainee's questionnaire
// "/kib/survey/<id>" whose "提交问卷" leads there too, the student area itself, a class's
// assessment page "/kib/html/stu/assessPage?trainId=…&userId=…" and an online class's
// questionnaire "/kib/questionnaire/answer?id=…".
inline constexpr const char* kFinishEvaluationLink = "完成评估";
inline constexpr const char* kSubmitQuestionnaireLink = "提交问卷";

void routeEvaluationPages(httplib::Server& server);

}  // namespace demo
