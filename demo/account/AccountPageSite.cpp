#include "demo/account/AccountPageSite.h"

#include <httplib.h>

#include "demo/core/HtmlPage.h"

namespace demo {

AccountPageSite AccountPageSite::staticPages() {
    return AccountPageSite("accountStatic", "127.0.0.15", "account.staticPageAddress",
                           {{"/error/404.html", "页面不存在", "<p>您访问的页面不存在。</p>"}});
}

AccountPageSite AccountPageSite::web() {
    return AccountPageSite("accountWeb", "127.0.0.16", "account.webAddress",
                           {{"/sdk/wap/index.do", "我的", "<p>账号信息</p>"}});
}

void AccountPageSite::route(httplib::Server& server) {
    for (const auto& page : pages_) {
        server.Get(page.path, [&page](const httplib::Request&, httplib::Response& res) {
            res.set_content(htmlDocument(page.title, "",
                                         "<h1>" + htmlEscaped(page.title) + "</h1>" + page.body),
                            "text/html; charset=utf-8");
        });
    }
}

}  // namespace demo
