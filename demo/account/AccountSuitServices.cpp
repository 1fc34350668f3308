/*
 * Answers the device, outside-account and my-page requests, partly from the data files and partly
 * from state kept in memory. A form passes through answer in fixed steps: whether the path is
 * handled here, whether its time stamp is fresh, then the branch for the path. For a path not
 * handled here the result is empty, which leaves the answer to the caller. bind and verify meet in
 * bound_: what the first stores lets the second sign the user in later. bound_ and devices_ share
 * mutex_.
 */
#include "demo/account/AccountSuitServices.h"

#include <cstdlib>

#include "demo/account/AccountFormReader.h"
#include "demo/account/AccountPageSite.h"

namespace demo {

namespace {

using Json = nlohmann::json;

Json accountSuitServicesRefusal(const char* code, const char* msg) {
    return {{"result", code}, {"msg", msg}};
}

// Keys in more are added to the two fixed ones and replace them where the names match.
Json success(Json more = Json::object()) {
    Json out = {{"result", "0"}, {"msg", "success"}};
    out.update(more);
    return out;
}

std::string accountSuitServicesValueOf(const std::map<std::string, std::string>& in,
                                       const char* key) {
    auto it = in.find(key);
    return it == in.end() ? std::string() : it->second;
}

// One outside-account path: the service it belongs to, the form field that carries its token, and
// whether it binds an account or just verifies.
struct Outside {
    const char* path;
    const char* service;
    const char* tokenKey;
    bool binds;
};

constexpr Outside kOutside[] = {
    {"/api/clientSuit/weChatTokenVerify.do", "weChat", "weChatToken", false},
    {"/api/clientSuit/bindWeChatAcc.do", "weChat", "weChatToken", true},
    {"/api/clientSuit/qqTokenVerify.do", "qq", "qqToken", false},
    {"/api/clientSuit/bindQQAcc.do", "qq", "qqToken", true},
    {"/api/clientSuit/weiBoTokenVerify.do", "weiBo", "weiBoToken", false},
    {"/api/clientSuit/bindWeiBoAcc.do", "weiBo", "weiBoToken", true},
};

constexpr const char* kDevicePaths[] = {
    "/api/clientSuit/setUserSwitchStatus.do", "/api/clientSuit/querySwitchStatus.do",
    "/api/clientSuit/delUserDeviceInfo.do", "/api/clientSuit/delAllUserDeviceInfo.do",
    "/api/clientSuit/getAllUserDeviceInfo.do"};

}  // namespace

// answer gives up on a path this does not know, so a new path has to be made known here as well as
// in its branch.
bool AccountSuitServices::isOurs(const std::string& path) {
    if (path == kCookiePath || path == "/api/clientSuit/weChatCodeVerify.do") return true;
    for (const char* devicePath : kDevicePaths) {
        if (path == devicePath) return true;
    }
    for (const auto& outside : kOutside) {
        if (path == outside.path) return true;
    }
    return false;
}

std::optional<Json> AccountSuitServices::staleTime(
    const std::map<std::string, std::string>& in) const {
    const auto now = static_cast<long long>(context_.now() * 1000);
    const auto sent = accountSuitServicesValueOf(in, "timeStamp");
    char* end = nullptr;
    const auto ms = std::strtoll(sent.c_str(), &end, 10);
    // end must stand at the closing zero, so "12x" is refused. An empty text would pass that test
    // as 0, hence its own check.
    const bool readable = !sent.empty() && end && *end == 0;
    // The times are compared in milliseconds and the tolerance is scaled to match; the limit
    // itself still passes, early or late. With a tolerance of 300, a difference of 300000 is
    // accepted and 300001 is not.
    if (readable && std::llabs(ms - now) <= context_.config.tokenTolerance * 1000)
        return std::nullopt;
    return Json{{"result", "-9999"}, {"msg", "时间戳已过期"}, {"timeStamp", std::to_string(now)}};
}

std::optional<Json> AccountSuitServices::answer(const std::string& path, const Pairs& pairs) {
    if (!isOurs(path)) return std::nullopt;
    const std::map<std::string, std::string> in(pairs.begin(), pairs.end());
    // Checked before the branches, so a stale form changes no settings and issues no token.
    if (auto stale = staleTime(in)) return stale;
    if (path == kCookiePath) return myPageCookies(in);
    for (const char* devicePath : kDevicePaths) {
        if (path == devicePath) return device(path, in);
    }
    if (path == "/api/clientSuit/weChatCodeVerify.do") {
        const auto file = context_.data.readJson("account", "outside.json").value;
        const auto codes =
            file.is_object() ? file["weChat"].value("codes", Json::object()) : Json();
        const auto code = accountSuitServicesValueOf(in, "weChatCode");
        if (code.empty() || !codes.contains(code))
            return accountSuitServicesRefusal("-20011", "授权码无效");
        // The code is exchanged for the token stored under it, which then goes through the same
        // checks as one sent directly.
        return verify("weChat", codes[code].get<std::string>(), in);
    }
    for (const auto& outside : kOutside) {
        if (path != outside.path) continue;
        const auto token = accountSuitServicesValueOf(in, outside.tokenKey);
        return outside.binds ? bind(outside.service, token, in)
                             : verify(outside.service, token, in);
    }
    return std::nullopt;
}

Json AccountSuitServices::myPageCookies(const std::map<std::string, std::string>& in) {
    const auto token = accountSuitServicesValueOf(in, "accessToken");
    const auto user = token.empty() ? std::nullopt : context_.accessTokens.userOf(token);
    if (!user) return accountSuitServicesRefusal("-20001", "accessToken无效");
    // Json::array keeps the outer level a list even with one cookie in it; the pairs inside become
    // an object.
    const Json list = Json::array({{{"key", AccountPageSite::kSessionCookie},
                                    {"value", context_.sessions.issue(*user)},
                                    {"domain", AccountPageSite::kWebHost}}});
    return success({{"data", AccountFormReader::encryptParas(
                                 list.dump(), context_.config.accountClientSecret)}});
}

Json AccountSuitServices::device(const std::string& path,
                                 const std::map<std::string, std::string>& in) {
    const auto token = accountSuitServicesValueOf(in, "accessToken");
    const auto user = token.empty() ? std::nullopt : context_.accessTokens.userOf(token);
    if (!user) return accountSuitServicesRefusal("-20001", "accessToken无效");
    // Held to the end of the method, because state refers into devices_ and is read and changed
    // below.
    std::lock_guard lock(mutex_);
    // The account's settings, whichever of its live tokens asks.
    auto [it, fresh] = devices_.try_emplace(*user);
    auto& state = it->second;
    // The list is taken from the data once per user. Later calls find the entry, so deleted
    // devices stay deleted, even when the list has become empty.
    if (fresh) {
        const auto file = context_.data.readJson("account", "outside.json").value;
        state.devices = file.is_object() ? file.value("devices", Json::array()) : Json::array();
    }
    // A lambda, so it reads the switch when called: after a change below it reports the new value.
    const auto status = [&] { return Json{{"status", state.on ? "TRUE" : "FALSE"}}; };
    if (path == "/api/clientSuit/setUserSwitchStatus.do") {
        const auto wanted = accountSuitServicesValueOf(in, "status");
        if (wanted != "TRUE" && wanted != "FALSE")
            return accountSuitServicesRefusal("-20002", "开关状态无效");
        state.on = wanted == "TRUE";
        return success(status());
    }
    if (path == "/api/clientSuit/querySwitchStatus.do") return success(status());
    if (path == "/api/clientSuit/delUserDeviceInfo.do") {
        const auto id = accountSuitServicesValueOf(in, "deviceId");
        auto& list = state.devices;
        const auto found = std::find_if(list.begin(), list.end(), [&](const Json& entry) {
            return entry.value("deviceId", "") == id;
        });
        if (found == list.end()) return accountSuitServicesRefusal("-20003", "设备不存在");
        list.erase(found);
        return success();
    }
    if (path == "/api/clientSuit/delAllUserDeviceInfo.do") {
        state.devices = Json::array();
        return success();
    }
    // What remains is getAllUserDeviceInfo.do, which gets the switch and the list together.
    auto out = status();
    out["devices"] = state.devices;
    return success(out);
}

std::optional<Json> AccountSuitServices::outsideToken(const std::string& service,
                                                      const std::string& token) const {
    const auto file = context_.data.readJson("account", "outside.json").value;
    if (!file.is_object() || !file.contains(service) || token.empty()) return std::nullopt;
    const auto tokens = file[service].value("tokens", Json::object());
    if (!tokens.contains(token)) return std::nullopt;
    return tokens[token];
}

Json AccountSuitServices::verify(const std::string& service, const std::string& token,
                                 const std::map<std::string, std::string>& in) {
    const auto entry = outsideToken(service, token);
    if (!entry) return accountSuitServicesRefusal("-20011", "第三方令牌无效");
    // The openId is compared only for weChat and only when both the data and the form have one; a
    // mismatch is refused like an unknown token.
    if (service == "weChat" && entry->contains("openId") && in.count("weChatOpenId") &&
        accountSuitServicesValueOf(in, "weChatOpenId") != entry->value("openId", ""))
        return accountSuitServicesRefusal("-20011", "第三方令牌无效");
    std::string userId = entry->value("userId", "");
    // A user named in the data wins; bound_ is asked only for a token without one. The -20012
    // below then means a known token with no user yet, which bind can change.
    if (userId.empty()) {
        std::lock_guard lock(mutex_);
        auto it = bound_.find(service + "\n" + token);
        if (it != bound_.end()) userId = it->second;
    }
    if (userId.empty()) return accountSuitServicesRefusal("-20012", "该账号尚未绑定手机号");
    return success({{"accessToken", context_.accessTokens.issue(userId)}});
}

Json AccountSuitServices::bind(const std::string& service, const std::string& token,
                               const std::map<std::string, std::string>& in) {
    if (!outsideToken(service, token))
        return accountSuitServicesRefusal("-20011", "第三方令牌无效");
    const auto mobile = accountSuitServicesValueOf(in, "mobile");
    auto account = context_.data.findAccountByMobile(mobile);
    if (!account) return accountSuitServicesRefusal("-1001", "账号不存在");
    // The code comes last, so a bad token or an unknown number never reaches codeCheck_. Without a
    // codeCheck_ every bind is refused.
    if (!codeCheck_ || !codeCheck_(mobile, accountSuitServicesValueOf(in, "dynamicCheck")))
        return accountSuitServicesRefusal("-1003", "验证码错误");
    {
        std::lock_guard lock(mutex_);
        // The newline parts service from token, so the same token text under "qq" and "weiBo"
        // keeps separate entries. Binding the same token again replaces the user.
        bound_[service + "\n" + token] = account->userId;
    }
    return success({{"accessToken", context_.accessTokens.issue(account->userId)}});
}

}  // namespace demo
