/*
 * Assembles the sign-on pages as strings, without state, and hands each body to htmlDocument for
 * the surrounding page. Addresses and texts from the caller are escaped here, so they must arrive
 * unescaped or they would be escaped twice.
 */
#include "demo/signon/SignOnPages.h"

#include "demo/core/HtmlPage.h"

namespace demo {

namespace {

// The address needs escaping too: a quote in it would end the attribute, and its query may hold
// "&".
std::string link(const std::string& address, const std::string& text) {
    return "<a href=\"" + htmlEscaped(address) + "\">" + htmlEscaped(text) + "</a>";
}

}  // namespace

std::string SignOnPages::login(const LoginPageFields& fields) {
    std::string body = "<h1>统一身份认证</h1>";
    if (!fields.message.empty())
        body += "<p class=\"message\">" + htmlEscaped(fields.message) + "</p>";
    // The action carries the page's own query, so the post repeats the domain and service. The
    // captcha travels as a hidden field, not as something the user types.
    body += "<form name=\"ssoLoginForm\" id=\"ssoLoginForm\" method=\"POST\" action=\"" +
            htmlEscaped(fields.action) +
            "\">"
            "<p><label for=\"uname\">用户名</label>"
            "<input type=\"text\" id=\"uname\" name=\"username\" value=\"\"></p>"
            "<p><label for=\"pwd\">密码</label>"
            "<input type=\"password\" id=\"pwd\" name=\"password\" value=\"\"></p>"
            "<input type=\"hidden\" name=\"captcha\" value=\"" +
            htmlEscaped(fields.captcha) +
            "\">"
            "<p><button type=\"submit\">登录</button></p></form>";
    body += "<p>" + link(fields.portalHome, "门户首页") + " " +
            link(fields.openPlatform, "手机号登录") + "</p>";
    return htmlDocument("统一身份认证", "", body);
}

// The link leads to the address as given, so a ticket must already be in it.
std::string SignOnPages::weakPassword(const std::string& next) {
    return htmlDocument("修改密码", "",
                        "<h1>修改密码</h1><p>您的密码过于简单，请尽快修改。</p><p>" +
                            link(next, "下次再说") + "</p>");
}

std::string SignOnPages::refusal(const std::string& text) {
    return htmlDocument("统一身份认证", "", "<p class=\"message\">" + htmlEscaped(text) + "</p>");
}

}  // namespace demo
