/*
 * Serves two HTML pages that are the same for every visitor, and a picture that depends on the
 * user id in the query. Only the picture route touches the demo data.
 */
#include "demo/personal/PersonalCentreSite.h"

#include <httplib.h>

#include "demo/community/RegistrationPage.h"
#include "demo/core/DemoContext.h"

namespace demo {

void PersonalCentreSite::route(httplib::Server& server) {
    // The signed-in user's personal page, as the mine tab's head row opens it.
    server.Get("/id/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>个人主页</title></head>"
            "<body><h1>个人主页</h1><p>我的资料、我的学习与我的积分</p></body></html>",
            "text/html; charset=utf-8");
    });
    server.Get("/id/extensions/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(registrationPage("完成注册"), "text/html; charset=utf-8");
    });
    server.Get(
        "/id/openaccount/sendphoto", [this](const httplib::Request& req, httplib::Response& res) {
            const auto userId = req.get_param_value("uid");
            const auto user = context_.data.findUserById(userId);
            // The file is read only for a user who exists, and every such user gets the same
            // photo.png. An unknown user and a missing file both end in the 404 below.
            const auto picture = user ? context_.data.readFile("files", "photo.png") : std::nullopt;
            if (!picture) {
                res.status = 404;
                return;
            }
            res.set_content(*picture, "image/png");
        });
}

}  // namespace demo
