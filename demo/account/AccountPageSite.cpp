#include "demo/account/AccountPageSite.h"

#include <httplib.h>

#include <chrono>
#include <thread>

#include "demo/core/HtmlPage.h"

namespace demo {

AccountPageSite AccountPageSite::staticPages() {
    return AccountPageSite("accountStatic", "127.0.0.15", "account.staticPageAddress",
                           {{"/error/404.html", "页面不存在", "<p>您访问的页面不存在。</p>"}});
}

AccountPageSite AccountPageSite::web() {
    return AccountPageSite("accountWeb", "127.0.0.16", "account.webAddress",
                           {{"/sdk/wap/index.do", "我的", "<p>账号信息</p>"},
                            {"/sdk/wap/slow.do", "稍候", "<p>页面已载入</p>"}});
}

void AccountPageSite::route(httplib::Server& server) {
    for (const auto& page : pages_) {
        server.Get(page.path, [&page, stalls = stalls_](const httplib::Request&,
                                                        httplib::Response& res) {
            // A stalled answer waits for the hook, at most two minutes of real time.
            for (int waited = 0; stalls->load() && waited < 12000; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content(htmlDocument(page.title, "",
                                         "<h1>" + htmlEscaped(page.title) + "</h1>" + page.body),
                            "text/html; charset=utf-8");
        });
    }
}

}  // namespace demo
