/*
 * Establishes who the user is by a login form, an encrypted sign or a partner's signature, and
 * redirects the browser to the requesting service with a new ticket. Each of these roads first
 * runs acceptable on the domain and service, then finds a user id and ends in signOn; only a form
 * login with a weak password goes through the notice page instead, its ticket already issued. A
 * failed check fills the response itself, so the handler just returns. Settings, users, the clock,
 * tickets and access tokens come from the shared context.
 */
#include "demo/signon/SignOnSite.h"

#include <httplib.h>

#include "demo/core/SameText.h"
#include "demo/signon/BindingSignature.h"
#include "demo/signon/CellularSign.h"
#include "demo/signon/SignOnPages.h"
#include "platform/foundation/TimeZone.h"

namespace demo {

namespace {

constexpr const char* kTicketPrefix = "ST-";
// How long the app's signed addresses are valid after they are made.
constexpr long long kSignLifetimeMs = 1800000;

void refuse(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(SignOnPages::refusal(text), "text/html; charset=utf-8");
}

// Takes the query from the raw target, so its percent-encoding is kept and it can be put into
// another address unchanged.
std::string queryOf(const httplib::Request& req) {
    const auto mark = req.target.find('?');
    return mark == std::string::npos ? "" : req.target.substr(mark + 1);
}

// The fields of a urlencoded form body, not those of the query.
httplib::Params formFields(const httplib::Request& req) {
    httplib::Params fields;
    httplib::detail::parse_query_text(req.body, fields);
    return fields;
}

std::string fieldOf(const httplib::Params& fields, const char* name) {
    auto it = fields.find(name);
    return it == fields.end() ? std::string() : it->second;
}

// A signed time must lie ahead of the clock, but no further than a fresh signature reaches.
bool fresh(long long expiryMs, double nowMs, double toleranceMs) {
    // With the clock at 1,000,000 ms and a tolerance of 5,000, expiries from 1,000,000 to
    // 2,805,000 pass. The tolerance widens only the upper end, for a signer whose clock runs
    // ahead.
    const auto expiry = static_cast<double>(expiryMs);
    return expiry >= nowMs && expiry <= nowMs + kSignLifetimeMs + toleranceMs;
}

}  // namespace

std::string withTicket(const std::string& service, const std::string& ticket) {
    // "/x" becomes "/x?ticket=ST-1" and "/x?a=1" becomes "/x?a=1&ticket=ST-1".
    return service + (service.find('?') == std::string::npos ? "?" : "&") + "ticket=" + ticket;
}

void SignOnSite::route(httplib::Server& server) {
    auto handle = [this](auto method) {
        return [this, method](const httplib::Request& req, httplib::Response& res) {
            (this->*method)(req, res);
        };
    };
    // This one needs its own lambda: loginPage takes a third parameter, and a call through a
    // member pointer does not use its default.
    server.Get("/cas/login", [this](const httplib::Request& req, httplib::Response& res) {
        loginPage(req, res);
    });
    server.Post("/cas/login", handle(&SignOnSite::formLogin));
    server.Get("/cas/weakpasswordreset", handle(&SignOnSite::weakPasswordReset));
    server.Get("/cas/vantrell/free/sync/login", handle(&SignOnSite::cellularLogin));
    // The lambdas keep the bare pointer, which stays valid because it points to a string literal.
    for (const char* partner : {"hunan", "adapter"}) {
        server.Get(std::string("/cas/") + partner + "/binding",
                   [this, partner](const httplib::Request& req, httplib::Response& res) {
                       // The path's "adapter" is looked up as partner "oa" in the data.
                       binding(req, res, partner == std::string("hunan") ? "hunan" : "oa");
                   });
    }
}

std::string SignOnSite::issueTicket(const std::string& userId) {
    return kTicketPrefix + context_.tickets.issue(userId);
}

void SignOnSite::loginPage(const httplib::Request& req, httplib::Response& res,
                           const std::string& message) {
    // Keeping the query lets the form's post, and a retry after a failure, name the same domain
    // and service.
    LoginPageFields fields{"/cas/login?" + queryOf(req), context_.config.captcha,
                           addressOf_("portal") + "/", addressOf_("operator"), message};
    res.set_content(SignOnPages::login(fields), "text/html; charset=utf-8");
}

void SignOnSite::formLogin(const httplib::Request& req, httplib::Response& res) {
    if (!acceptable(req, res)) return;
    const auto fields = formFields(req);
    const auto& captcha = context_.config.captcha;
    auto user = context_.data.findUser(fieldOf(fields, "username"));
    // A password the user changed in the app replaces the data's for the run.
    if (user) user->password = context_.changes.password(user->userId).value_or(user->password);
    // An empty configured captcha or an empty stored password refuses the login, so blank fields
    // never match blank settings. All failures, an unknown user included, share one message.
    const bool good = !captcha.empty() && sameText(fieldOf(fields, "captcha"), captcha) && user &&
                      !user->password.empty() &&
                      sameText(fieldOf(fields, "password"), user->password);
    if (!good) return loginPage(req, res, "用户名或密码错误");
    if (!user->weakPassword) return signOn(req, user->userId, res);
    // The service is encoded because its own "&" or "?" would otherwise split this query. The
    // ticket is issued now, as the notice page no longer knows the user.
    res.set_redirect(address() + "/cas/weakpasswordreset?service=" +
                     httplib::detail::encode_query_param(req.get_param_value("service")) +
                     "&ticket=" + issueTicket(user->userId));
}

void SignOnSite::weakPasswordReset(const httplib::Request& req, httplib::Response& res) {
    const std::string service = req.get_param_value("service");
    const std::string ticket = req.get_param_value("ticket");
    // The service is checked again because this page can be opened directly, with any query. The
    // ticket is only passed on, not redeemed.
    if (ticket.empty() || !knownService(service)) return refuse(res, 400, "未授权的服务地址");
    res.set_content(SignOnPages::weakPassword(withTicket(service, ticket)),
                    "text/html; charset=utf-8");
}

void SignOnSite::cellularLogin(const httplib::Request& req, httplib::Response& res) {
    if (!acceptable(req, res)) return;
    if (req.get_param_value("mn") != "true") return refuse(res, 400, "不支持的登录方式");
    auto userId = cellularUser(req.get_param_value("sign"), res);
    if (userId) signOn(req, *userId, res);
}

// An empty result means the refusal is already in the response, so the caller must not write
// another.
std::optional<std::string> SignOnSite::cellularUser(const std::string& sign,
                                                    httplib::Response& res) {
    const auto& config = context_.config;
    auto content = readCellularSign(sign, config.signOnKey, config.aesIV);
    if (!content) {
        refuse(res, 400, "签名无效");
        return std::nullopt;
    }
    // The clock and the tolerance are in seconds, the sign's expiry in milliseconds.
    if (!fresh(content->expireMillis, context_.now() * 1000, config.tokenTolerance * 1000)) {
        refuse(res, 403, "登录已过期，请重新登录");
        return std::nullopt;
    }
    // The sign alone proves no one: the user is whoever the access token inside it belongs to.
    auto token = content->field("accessToken");
    auto userId = token ? context_.accessTokens.userOf(*token) : std::nullopt;
    if (!userId) refuse(res, 403, "登录凭证无效");
    return userId;
}

void SignOnSite::binding(const httplib::Request& req, httplib::Response& res,
                         const std::string& partner) {
    if (!acceptable(req, res)) return;
    auto userId = partnerUser(req, partner, res);
    if (userId) signOn(req, *userId, res);
}

std::optional<std::string> SignOnSite::partnerUser(const httplib::Request& req,
                                                   const std::string& partner,
                                                   httplib::Response& res) {
    const std::string passport = req.get_param_value("passport");
    auto signature =
        readBindingSignature(req.get_param_value("signature"), context_.config.resourceDomain);
    // The passport in the query must equal the signed one, so a signature made for one passport
    // cannot be used with another.
    if (!signature || passport.empty() || signature->passport != passport) {
        refuse(res, 403, "签名无效");
        return std::nullopt;
    }
    // The app signs with its local wall-clock time read as if it were GMT.
    const double now = context_.now();
    // At eight hours ahead of GMT this adds 28,800,000 ms, which puts the clock on the same
    // footing as the signed expiry.
    const double localMs = (now + platform::TimeZone::device().secondsFromGMT(now)) * 1000;
    if (!fresh(signature->expiryMillis, localMs, context_.config.tokenTolerance * 1000)) {
        refuse(res, 403, "登录已过期，请重新登录");
        return std::nullopt;
    }
    auto userId = context_.data.partnerUserId(partner, passport);
    if (!userId) refuse(res, 403, "该用户尚未绑定");
    return userId;
}

bool SignOnSite::acceptable(const httplib::Request& req, httplib::Response& res) const {
    if (req.get_param_value("domain") != context_.config.ssoDomain) {
        refuse(res, 400, "未知的认证域");
        return false;
    }
    if (!knownService(req.get_param_value("service"))) {
        refuse(res, 400, "未授权的服务地址");
        return false;
    }
    return true;
}

bool SignOnSite::knownService(const std::string& service) const {
    // Only the gateway's own arrival gets a ticket, so a crafted address cannot carry one away.
    const std::string gateway = addressOf_("gateway");
    // A search from position 0 only tests the prefix. An empty gateway address is ruled out first,
    // since the prefix would then be a bare path.
    return !gateway.empty() && service.rfind(gateway + "/external-session/", 0) == 0;
}

// Redirects to the service without checking it, so callers must have passed acceptable first.
void SignOnSite::signOn(const httplib::Request& req, const std::string& userId,
                        httplib::Response& res) {
    res.set_redirect(withTicket(req.get_param_value("service"), issueTicket(userId)));
}

}  // namespace demo
