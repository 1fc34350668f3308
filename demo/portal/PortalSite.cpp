/*
 * Serves a single fixed welcome page at the root path, built by the shared htmlDocument helper.
 */
#include "demo/portal/PortalSite.h"

#include <httplib.h>

#include "demo/core/HtmlPage.h"

namespace demo {

void PortalSite::route(httplib::Server& server) {
    server.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            htmlDocument("澄川研修院", "", "<h1>澄川研修院</h1><p>欢迎访问澄川研修院门户。</p>"),
            "text/html; charset=utf-8");
    });
}

}  // namespace demo
