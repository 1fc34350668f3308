/*
 * Serves small HTML pages from a table, one route to each row. A page is fixed text or is rendered
 * for each request; the rendered one goes from session cookie to user to account and shows the
 * signed-out text if any step finds nothing. Handlers keep references into the table, so it must
 * stay alive and unchanged while the server can call them.
 */
#include "demo/account/AccountPageSite.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "demo/core/HtmlPage.h"

namespace demo {

namespace {

// The name must match exactly and the first match wins: in "a=1; sid=2", "sid" gives "2". An
// absent cookie and an empty one both give "".
std::string cookieValue(const httplib::Request& req, const std::string& name) {
    const auto header = req.get_header_value("Cookie");
    std::size_t at = 0;
    while (at < header.size()) {
        while (at < header.size() && (header[at] == ' ' || header[at] == ';')) ++at;
        // The last cookie has no semicolon after it, so find returns npos and min turns that into
        // the header's end.
        const auto end = std::min(header.find(';', at), header.size());
        const auto pair = header.substr(at, end - at);
        const auto equals = pair.find('=');
        if (equals != std::string::npos && pair.substr(0, equals) == name)
            return pair.substr(equals + 1);
        at = end;
    }
    return "";
}

std::string accountPageSiteMasked(const std::string& mobile) {
    if (mobile.size() < 7) return mobile;
    return mobile.substr(0, 3) + "****" + mobile.substr(mobile.size() - 4);
}

constexpr const char* kCloseButton =
    "<button type=\"button\" onclick=\"JSKitOnClient.myPageColse('{}')\">关闭</button>";

std::string myPageBody(const DemoContext& context, const httplib::Request& req) {
    const auto session = cookieValue(req, AccountPageSite::kSessionCookie);
    const auto user = session.empty() ? std::nullopt : context.sessions.userOf(session);
    const auto account = user ? context.data.findAccountByUserId(*user) : std::nullopt;
    if (!account) return std::string("<p>未登录</p>") + kCloseButton;
    // The number is masked before it is escaped, so the cut cannot fall inside an HTML entity.
    return "<p>账号 " + htmlEscaped(accountPageSiteMasked(account->mobile)) + "</p>" +
           kCloseButton +
           "<button type=\"button\" onclick=\"JSKitOnClient.loginOut('{}')\">退出登录</button>"
           "<button type=\"button\" id=\"other\">其他登录方式</button><script>"
           "document.getElementById('other').onclick = function () {"
           " JSKitOnClient.methodWithJsonPara('{\"result\":-7003}'); };</script>";
}

}  // namespace

AccountPageSite AccountPageSite::staticPages() {
    return AccountPageSite("accountStatic", "127.0.0.15", "account.staticPageAddress",
                           {{"/error/404.html", "页面不存在", "<p>您访问的页面不存在。</p>"}});
}

AccountPageSite AccountPageSite::web(const DemoContext* context) {
    Page myPage{"/sdk/wap/index.do", "岚桥账号-我的", "<p>未登录</p>"};
    // The pointer is kept for later requests, so the context must outlive the site. Without one
    // the page keeps its fixed signed-out body.
    if (context)
        myPage.render = [context](const httplib::Request& req) {
            return myPageBody(*context, req);
        };
    return AccountPageSite("accountWeb", kWebHost, "account.webAddress",
                           {myPage, {"/sdk/wap/slow.do", "稍候", "<p>页面已载入</p>"}});
}

void AccountPageSite::route(httplib::Server& server) {
    for (const auto& page : pages_) {
        // The stall flag is polled every 10 ms, 12000 times at most. When the wait runs out the
        // page is still sent, not an error.
        server.Get(page.path, [&page, stalls = stalls_](const httplib::Request& req,
                                                        httplib::Response& res) {
            // A stalled answer waits for the hook, at most two minutes of real time.
            for (int waited = 0; stalls->load() && waited < 12000; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Rendering comes after the wait, so a stalled page shows the session as it is once
            // released.
            const auto body = page.render ? page.render(req) : page.body;
            // The title is escaped for the heading, but the body goes in as markup, so a render
            // function has to escape the data it inserts.
            res.set_content(
                htmlDocument(page.title, "", "<h1>" + htmlEscaped(page.title) + "</h1>" + body),
                "text/html; charset=utf-8");
        });
    }
}

}  // namespace demo
