#include "demo/account/AccountSite.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "demo/core/SameText.h"

namespace demo {

namespace {

void refuse(httplib::Response& res, int status, const char* error, const char* description) {
    res.status = status;
    nlohmann::json body = {{"error", error}, {"error_description", description}};
    res.set_content(compactJson(body), "application/json; charset=utf-8");
}

}  // namespace

void AccountSite::route(httplib::Server& server) {
    server.Get(
        "/api/oauth2/refreshToken.do",
        [this](const httplib::Request& req, httplib::Response& res) { refreshToken(req, res); });
}

void AccountSite::refreshToken(const httplib::Request& req, httplib::Response& res) {
    const auto& clientKey = context_.config.accountClientKey;
    if (clientKey.empty() || !sameText(req.get_param_value("clientId"), clientKey))
        return refuse(res, 401, "invalid_client", "应用标识错误");
    if (req.get_param_value("grantType") != "refresh_token")
        return refuse(res, 400, "unsupported_grant_type", "不支持的授权类型");
    if (req.get_param_value("format") != "json")
        return refuse(res, 400, "invalid_request", "不支持的返回格式");
    if (refusesWithinOk()) return refuse(res, 200, "invalid_grant", "刷新令牌已失效");
    auto account = context_.data.findAccount(req.get_param_value("refreshToken"));
    if (!account) return refuse(res, 400, "invalid_grant", "刷新令牌无效");
    const auto lifetime = static_cast<long long>(context_.config.accessTokenLifetime);
    nlohmann::json body = {{"accessToken", context_.accessTokens.issue(account->userId)},
                           {"refreshToken", account->refreshToken},
                           {"expiresIn", lifetime},
                           {"openId", account->openId}};
    res.set_content(compactJson(body), "application/json; charset=utf-8");
}

std::optional<ControlResult> AccountSite::command(const std::vector<std::string>& words) {
    if (words.empty() || words[0] != "refresh") return std::nullopt;
    if (words.size() == 3 && words[1] == "refuse-ok" && (words[2] == "on" || words[2] == "off")) {
        setRefusesWithinOk(words[2] == "on");
        return ControlResult{true, "refresh refuse-ok " + words[2]};
    }
    return ControlResult{false, "usage: refresh refuse-ok on|off"};
}

std::string AccountSite::commandHelp() const {
    return "refresh refuse-ok on|off refuse token refreshes inside an HTTP 200 answer\n";
}

}  // namespace demo
