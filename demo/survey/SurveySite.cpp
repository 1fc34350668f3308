/*
 * Serves a home page, a survey page for an id and a thanks page, and derives an https form of the
 * server's own address as a setting.
 */
#include "demo/survey/SurveySite.h"

#include <httplib.h>

#include "demo/core/HtmlPage.h"

namespace demo {

void SurveySite::route(httplib::Server& server) {
    server.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(htmlDocument(kHomeTitle, "", std::string("<h1>") + kHomeTitle + "</h1>"),
                        "text/html; charset=utf-8");
    });
    // The pattern must match the whole path and the id admits no slash, so "/s/a1/done" is left to
    // the next route.
    server.Get(R"(/s/([A-Za-z0-9]+))", [](const httplib::Request& req, httplib::Response& res) {
        const std::string id = req.matches[1];
        res.set_content(
            htmlDocument("在线调查", "",
                         "<h1>在线调查 " + htmlEscaped(id) + "</h1><p>" +
                             (req.has_header("Cookie") ? "收到了 Cookie" : "没有 Cookie") +
                             "</p><p><a href=\"/s/" + htmlEscaped(id) + "/done\">" + kSubmitLink +
                             "</a></p><p><a href=\"/\">" + kHomeLink + "</a></p>"),
            "text/html; charset=utf-8");
    });
    server.Get(R"(/s/([A-Za-z0-9]+)/done)", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(htmlDocument("在线调查", "", "<p>感谢参与调查</p>"),
                        "text/html; charset=utf-8");
    });
}

std::vector<std::pair<std::string, std::string>> SurveySite::derivedSettings() const {
    const auto at = address().find("://");
    if (at == std::string::npos) return {};
    return {{"survey.secureHomeAddress", "https" + address().substr(at) + "/"}};
}

}  // namespace demo
