/*
 * Serves a home page that shows the user id found in the request's login cookie, or that no one is
 * signed in.
 */
#include "demo/survey/MainSite.h"

#include <httplib.h>

#include "demo/core/HtmlPage.h"

namespace demo {

namespace {

// The value of one cookie of the request's Cookie header; empty when it is not there.
std::string cookieNamed(const std::string& header, const std::string& name) {
    // For "a=1; remoteuserid=u7" the first round sees "a=1", the second drops the leading blank
    // and returns "u7".
    std::size_t at = 0;
    while (at < header.size()) {
        const auto end = header.find(';', at);
        auto pair = header.substr(at, end == std::string::npos ? std::string::npos : end - at);
        const auto first = pair.find_first_not_of(' ');
        pair = first == std::string::npos ? "" : pair.substr(first);
        // Including "=" in the match keeps a longer cookie name with the same beginning from
        // matching.
        if (pair.rfind(name + "=", 0) == 0) return pair.substr(name.size() + 1);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return {};
}

}  // namespace

void MainSite::route(httplib::Server& server) {
    server.Get("/", [](const httplib::Request& req, httplib::Response& res) {
        const auto user = cookieNamed(req.get_header_value("Cookie"), "remoteuserid");
        // An empty cookie value counts as not signed in.
        const std::string who = user.empty() ? "未登录" : "已登录用户 " + htmlEscaped(user);
        res.set_content(
            htmlDocument(kTitle, "", std::string("<h1>") + kTitle + "</h1><p>" + who + "</p>"),
            "text/html; charset=utf-8");
    });
}

}  // namespace demo
