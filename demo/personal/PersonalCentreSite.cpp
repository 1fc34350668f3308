#include "demo/personal/PersonalCentreSite.h"

#include <httplib.h>

#include "demo/community/RegistrationPage.h"

namespace demo {

void PersonalCentreSite::route(httplib::Server& server) {
    server.Get("/id/extensions/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(registrationPage("完成注册"), "text/html; charset=utf-8");
    });
}

}  // namespace demo
