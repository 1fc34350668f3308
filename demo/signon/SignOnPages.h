#pragma once

#include <string>

namespace demo {

// What the login page links to and carries.
struct LoginPageFields {
    // The form's action: the login path with the query the page was asked with.
    std::string action;
    std::string captcha;
    std::string portalHome;
    std::string openPlatform;
    // A line above the form, such as why the last attempt failed; none when empty.
    std::string message;
};

// The sign-on service's pages, in UTF-8 HTML.
class SignOnPages {
  public:
    // The login form "ssoLoginForm": user name "uname" / "username", password "pwd" /
    // "password", the hidden captcha, the button "登录"; links to the portal and to the
    // mobile-number login.
    static std::string login(const LoginPageFields& fields);
    // The weak-password notice, with a link that goes on to `next`.
    static std::string weakPassword(const std::string& next);
    // A refusal the user reads.
    static std::string refusal(const std::string& text);
};

}  // namespace demo
