/*
 * Serves the evaluation and questionnaire pages. The handlers keep no state: each builds its page
 * from the request alone, and nothing submitted is stored.
 */
#include "demo/community/EvaluationWebPages.h"

#include <httplib.h>

#include "demo/core/HtmlPage.h"

namespace demo {

namespace {

void sendPage(httplib::Response& res, const std::string& title, const std::string& body) {
    res.set_content(htmlDocument(title, "", body), "text/html; charset=utf-8");
}

// The address is escaped but the text is not, so the text must be a fixed label and not request
// data.
std::string link(const std::string& address, const char* text) {
    return "<p><a href=\"" + htmlEscaped(address) + "\">" + text + "</a></p>";
}

}  // namespace

void routeEvaluationPages(httplib::Server& server) {
    // The id can only be letters and digits, so it can be put into the link's query without
    // percent-encoding.
    server.Get(R"(/kib/evaluate/([A-Za-z0-9]+))",
               [](const httplib::Request& req, httplib::Response& res) {
                   const std::string id = req.matches[1];
                   sendPage(res, "在线评估",
                            "<h1>在线评估 " + htmlEscaped(id) + "</h1>" +
                                link("/kib/student/toPage?assessId=" + id, kFinishEvaluationLink));
               });
    server.Get(
        R"(/kib/survey/([A-Za-z0-9]+))", [](const httplib::Request& req, httplib::Response& res) {
            const std::string id = req.matches[1];
            sendPage(res, "调查问卷",
                     "<h1>调查问卷 " + htmlEscaped(id) + "</h1>" +
                         link("/kib/student/questionnaire?proj=" + id, kSubmitQuestionnaireLink));
        });
    // Takes any path below the student area and ignores the query, so both links above end on the
    // same thank-you page.
    server.Get(R"(/kib/student/.*)", [](const httplib::Request&, httplib::Response& res) {
        sendPage(res, "学员中心", "<p>提交成功，感谢参与</p>");
    });
    server.Get("/kib/html/stu/assessPage", [](const httplib::Request& req, httplib::Response& res) {
        sendPage(res, "培训评估",
                 "<h1>培训评估</h1><p>培训班 " + htmlEscaped(req.get_param_value("trainId")) +
                     "</p><p>学员 " + htmlEscaped(req.get_param_value("userId")) + "</p>");
    });
    server.Get(
        "/kib/questionnaire/answer", [](const httplib::Request& req, httplib::Response& res) {
            // Query values can hold any characters and are escaped. Only the presence of a Cookie
            // header counts; its session is not checked.
            sendPage(res, "在线问卷",
                     "<h1>在线问卷 " + htmlEscaped(req.get_param_value("id")) + "</h1><p>" +
                         (req.has_header("Cookie") ? "已带登录信息" : "未带登录信息") + "</p>");
        });
}

}  // namespace demo
