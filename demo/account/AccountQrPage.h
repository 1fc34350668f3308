#pragma once

#include <map>
#include <string>

#include "demo/core/DemoContext.h"

namespace demo {

// The account service's web pages on its open-API host. The QR pre-login page
// ("/api/logbox/oauth2/qrCodePreLogin.do", the encrypted form with "uuid" and "accessToken"): for a
// live access token and a code, the question with "确认登录" and "取消", which hand the module's
// "JSKitOnClient" bridge
// {"result": "0", "msg": "已确认登录"} or {"result": "-1", "msg": "已取消登录"}; otherwise the
// refusal with "关闭" handing over {"result": "-20001", ...}.
class AccountQrPage {
  public:
    static constexpr const char* kPath = "/api/logbox/oauth2/qrCodePreLogin.do";
    static std::string html(const DemoContext& context,
                            const std::map<std::string, std::string>& fields);
    // The login pages' help ("/api/page/help.do", GET), an outside page of the service's own
    // host: "返回登录" asks the module's bridge to go back to "mini_login.html".
    static std::string helpPage();
    // The page for a form that does not open.
    static std::string refusedForm();
};

}  // namespace demo
