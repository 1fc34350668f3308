/*
 * Serves one fixed HTML page, a heading over three courses; the handler captures nothing and
 * ignores the request, so parameters do not change the answer.
 */
#include "demo/personal/CourseSite.h"

#include <httplib.h>

namespace demo {

void CourseSite::route(httplib::Server& server) {
    server.Get(
        "/knowledge/mobile/mycourses.xhtml", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(
                "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>我的课单</title></head>"
                "<body><h1>我的课单</h1><ul><li>数字化转型的路径</li><li>基层治理案例研究</li>"
                "<li>公文写作要点</li></ul></body></html>",
                "text/html; charset=utf-8");
        });
}

}  // namespace demo
