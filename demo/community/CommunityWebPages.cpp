/*
 * Serves the community site's web pages and keeps a log of the requests for them. The handlers set
 * up by route record path, query and cookie first and then build the answer, so a request that
 * ends in 404 is logged too. Named pages come from page, files from the demo data, and the home
 * and training pages also look at the login cookies or at another site's address. The log is the
 * only state that changes while serving; a mutex guards it because the server runs handlers on
 * several threads.
 */
#include "demo/community/CommunityWebPages.h"

#include <httplib.h>

#include "demo/community/HomeWebPage.h"
#include "demo/community/RegistrationPage.h"
#include "demo/community/TrainingWebPages.h"
#include "demo/core/HtmlPage.h"
#include "demo/core/Site.h"
#include "demo/resource/ResourceProxySite.h"

namespace demo {

namespace {

// Taken from the raw target, so percent-escapes stay as they were sent, whereas the request's path
// is already decoded. "/p?a=1%20b" gives "a=1%20b"; a target without '?' and one that ends in it
// both give an empty text.
std::string queryOf(const httplib::Request& req) {
    const auto mark = req.target.find('?');
    return mark == std::string::npos ? "" : req.target.substr(mark + 1);
}

// Each pair becomes one line such as "var orvapp_file_name = 'plan.pdf';". Values go between the
// quotes unescaped, so callers must pass text without single quotes, backslashes or line breaks.
std::string declarations(const std::vector<std::pair<std::string, std::string>>& globals) {
    std::string script = "<script>";
    for (const auto& [name, value] : globals) script += "var " + name + " = '" + value + "';\n";
    return script + "</script>";
}

// The advertising redirect's fields after "&device": the class id and, percent-encoded, its
// name, as the operations site writes them.
constexpr const char* kAdRedirect =
    "/kib/operation/admin/ad_redirect?ad=7&device,1001,home,banner,"
    "%E6%BC%94%E7%A4%BA%E7%8F%AD%E7%BA%A7";
// The values are raw UTF-8 in single quotes, not percent-encoded as in the redirect above. The
// link must go through htmlEscaped before it is put into an href.
constexpr const char* kAppLink =
    "kib://jump?name='演示班级'&id='inner'&link='3,1001,0,0,演示班级,通知'";

}  // namespace

void CommunityWebPages::route(httplib::Server& server) {
    // Only lower-case names match, and the whole path has to fit the pattern, so paths under
    // "files/" fall through to the next route.
    server.Get(R"(/kib/app/([a-z]+)\.html)",
               [this](const httplib::Request& req, httplib::Response& res) {
                   record(req.path, queryOf(req), req.get_header_value("Cookie"));
                   const std::string html = page(req.matches[1]);
                   // An empty text is how page reports a name it does not know.
                   if (html.empty()) {
                       res.status = 404;
                       return;
                   }
                   res.set_content(html, "text/html; charset=utf-8");
               });
    server.Get(
        R"(/kib/app/files/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
            record(req.path, queryOf(req), req.get_header_value("Cookie"));
            const std::string name = req.matches[1];
            // The name comes from the client, so it must pass isPlainName before it is used to
            // read a file. A rejected name and a file that cannot be read both end in 404.
            auto bytes =
                DemoData::isPlainName(name) ? context_.data.readFile("files", name) : std::nullopt;
            if (!bytes) {
                res.status = 404;
                return;
            }
            res.set_content(*bytes, contentTypeOf(name));
        });
    server.Get(kHomeWebPagePath, [this](const httplib::Request& req, httplib::Response& res) {
        const std::string cookie = req.get_header_value("Cookie");
        record(req.path, queryOf(req), cookie);
        res.set_content(homeWebPage(site_.address(), signedInUserName(context_, cookie)),
                        "text/html; charset=utf-8");
    });
    server.Get(kHelpPagePath, [this](const httplib::Request& req, httplib::Response& res) {
        record(req.path, queryOf(req), req.get_header_value("Cookie"));
        res.set_content(helpPage(), "text/html; charset=utf-8");
    });
    routeTraining(server);
    // The query is logged but does not affect the target: each advertisement leads to the plain
    // page.
    server.Get("/kib/operation/admin/ad_redirect",
               [this](const httplib::Request& req, httplib::Response& res) {
                   record(req.path, queryOf(req), req.get_header_value("Cookie"));
                   res.set_redirect("/kib/app/plain.html");
               });
}

void CommunityWebPages::routeTraining(httplib::Server& server) {
    // The handlers below capture this lambda by value, because they run long after routeTraining
    // has returned and a reference to the local would dangle.
    const auto html = [this](const httplib::Request& req, httplib::Response& res,
                             const std::string& text) {
        record(req.path, queryOf(req), req.get_header_value("Cookie"));
        res.set_content(text, "text/html; charset=utf-8");
    };
    server.Get(
        kTrainingOperationsPath, [this, html](const httplib::Request& req, httplib::Response& res) {
            // Calling an empty std::function throws, so without an address lookup the page gets an
            // empty address for "sso".
            html(req, res,
                 trainingOperationsPage(site_.address(), addressOf_ ? addressOf_("sso") : ""));
        });
    server.Get(kTrainingHelpPath, [html](const httplib::Request& req, httplib::Response& res) {
        html(req, res, trainingHelpPage());
    });
    server.Get(kClassAnalysisPath,
               [this, html](const httplib::Request& req, httplib::Response& res) {
                   // Only whether a user is signed in matters here, not the name. A request
                   // without "trainId" passes an empty text on to the page.
                   const bool signedIn =
                       signedInUserName(context_, req.get_header_value("Cookie")).has_value();
                   html(req, res, classAnalysisPage(req.get_param_value("trainId"), signedIn));
               });
}

// Builds a page by its name and returns an empty text for an unknown one, so a new page must never
// have an empty body. File links are absolute and lead to this site's own files route; it reads no
// logged requests and therefore takes no lock.
std::string CommunityWebPages::page(const std::string& name) const {
    const std::string files = site_.address() + "/kib/app/files/";
    if (name == "share") {
        return htmlDocument(
            "分享演示",
            declarations({{"orvapp_share_title", "演示文章"},
                          {"orvapp_share_link", site_.address() + "/kib/app/share.html"},
                          {"orvapp_share_img", files + "photo.png"},
                          {"orvapp_share_desc", "一篇可以分享的演示文章"},
                          {"orvapp_share_editer", "培训中心"},
                          {"orvapp_file_downloadlink", files + "plan.pdf"},
                          {"orvapp_file_name", "plan.pdf"},
                          {"orvapp_article_title", "演示文章标题"},
                          {"orvapp_leavepage_callback", "demoLeavePage"}}),
            "<h1>演示文章</h1><p><a href=\"/kib/app/links.html\">更多链接</a></p>"
            "<p><a href=\"/kib/app/plain.html\">普通页面</a></p>");
    }
    if (name == "attachment") {
        return htmlDocument("附件演示",
                            declarations({{"orvapp_share_title", "培训计划"},
                                          {"orvapp_file_downloadlink", files + "plan.pdf"},
                                          {"orvapp_file_name", "培训计划.pdf"}}),
                            "<h1>培训计划</h1><p>附件：培训计划.pdf</p>");
    }
    // The link leads to the files route, which answers 404 if the demo data has no such file.
    if (name == "broken") {
        return htmlDocument("失效附件",
                            declarations({{"orvapp_file_downloadlink", files + "missing.pdf"},
                                          {"orvapp_file_name", "missing.pdf"}}),
                            "<p>附件已被删除</p>");
    }
    if (name == "links") {
        return htmlDocument("链接演示", "",
                            "<p><a href=\"" + htmlEscaped(kAdRedirect) +
                                "\">广告</a></p><p><a href=\"" + htmlEscaped(kAppLink) +
                                "\">班级通知</a></p><p><a href=\"/kib/app/course.html\">"
                                "课程</a></p>");
    }
    if (name == "register") {
        return registrationPage("完成");
    }
    if (name == "plain") return htmlDocument("普通页面", "", "<p>这个页面什么也不发布。</p>");
    if (name == "course") return htmlDocument("课程", "", "<p>课程页面</p>");
    if (name == "lesson") {
        // An online course's web item: a link on to a web page and one into an app.
        return htmlDocument(
            "在线阅读", "",
            "<h1>数字化转型的路径</h1><p><a href=\"/kib/app/course.html\">"
            "下一页</a></p><p><a href=\"kibapp://lesson/next\">在应用中打开</a></p>");
    }
    if (name == "enrol") {
        return htmlDocument("在线报名", "", "<h1>在线报名</h1><p>请核对报名信息后提交。</p>");
    }
    return {};
}

// The three values are stored in the order in which WebPageRequest declares its fields.
void CommunityWebPages::record(const std::string& path, const std::string& query,
                               const std::string& cookie) {
    std::lock_guard lock(mutex_);
    requests_.push_back({path, query, cookie});
}

// Returns a copy made under the lock, so the caller can go through it while new requests come in.
std::vector<WebPageRequest> CommunityWebPages::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void CommunityWebPages::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

}  // namespace demo
