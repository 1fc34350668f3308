/*
 * Turns a sign-on ticket from the query string into three login cookies and a small HTML page. The
 * checks go from the app id to the presence of a ticket to its redemption, and a failed one
 * returns its own page before a cookie is set. The session key is issued last, for the user id
 * that the ticket gave.
 */
#include "demo/gateway/SessionArrival.h"

#include <httplib.h>

#include <cctype>

#include "demo/core/DemoContext.h"
#include "demo/core/HtmlPage.h"

namespace demo {

namespace {

constexpr std::string_view kTicketPrefix = "ST-";

// A cookie value of the characters a cookie may carry; anything else percent-escaped.
std::string cookieValue(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Reading bytes as unsigned keeps them non-negative, which isalnum and the table index below
    // both need. A space, byte 0x20, becomes %20.
    for (unsigned char c : text) {
        const bool plain = std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void page(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(htmlDocument("澄川研修院", "", "<p>" + htmlEscaped(text) + "</p>"),
                    "text/html; charset=utf-8");
}

std::optional<std::string> redeem(DemoContext& context, std::string_view ticket) {
    // substr stops at the end of a ticket shorter than the prefix, so such a ticket just compares
    // unequal.
    if (ticket.substr(0, kTicketPrefix.size()) != kTicketPrefix) return std::nullopt;
    return context.tickets.take(std::string(ticket.substr(kTicketPrefix.size())));
}

}  // namespace

void SessionArrival::answer(DemoContext& context, const httplib::Request& req,
                            httplib::Response& res) {
    if (req.matches[1] != context.config.appId) return page(res, 404, "应用不存在");
    const std::string ticket = req.get_param_value("ticket");
    // A missing parameter reads as an empty string, so both cases get the page asking for a login.
    if (ticket.empty()) return page(res, 200, "请先登录");
    auto userId = redeem(context, ticket);
    if (!userId) return page(res, 403, "登录凭证无效或已使用，请重新登录");
    auto user = context.data.findUserById(*userId);
    // A ticket may name a user id the demo data does not have; the id then serves as the name too.
    const std::string userName = user ? user->userName : *userId;
    // httplib's set_header adds a header instead of replacing one of the same name, so all three
    // cookies are sent.
    res.set_header("Set-Cookie", "remoteuserid=" + cookieValue(*userId) + "; Path=/");
    res.set_header("Set-Cookie", "remoteuser=" + cookieValue(userName) + "; Path=/");
    res.set_header("Set-Cookie",
                   "session_key=" + context.sessions.issue(*userId) + "; Path=/; HttpOnly");
    page(res, 200, "登录成功");
}

}  // namespace demo
