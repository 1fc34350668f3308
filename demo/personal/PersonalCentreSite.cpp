#include "demo/personal/PersonalCentreSite.h"

#include <httplib.h>

#include "demo/community/RegistrationPage.h"
#include "demo/core/DemoContext.h"

namespace demo {

void PersonalCentreSite::route(httplib::Server& server) {
    server.Get("/id/extensions/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(registrationPage("完成注册"), "text/html; charset=utf-8");
    });
    server.Get(
        "/id/openaccount/sendphoto", [this](const httplib::Request& req, httplib::Response& res) {
            const auto userId = req.get_param_value("uid");
            const auto user = context_.data.findUserById(userId);
            const auto picture = user ? context_.data.readFile("files", "photo.png") : std::nullopt;
            if (!picture) {
                res.status = 404;
                return;
            }
            res.set_content(*picture, "image/png");
        });
}

}  // namespace demo
