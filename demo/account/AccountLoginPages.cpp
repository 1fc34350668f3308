/*
 * Answers the login pages' posts by checking the caller's app key and a password, a sent code or
 * an access code, then building a login result. Password and code logins go through granted, which
 * issues the token, and sealed, which encrypts the values; network auth shares granted but reads
 * and seals with the wire codec. A refusal from granted passes on unsealed, recognised by its
 * missing openId. The sent codes are shared with outside callers under one mutex.
 */
#include "demo/account/AccountLoginPages.h"

#include <httplib.h>

#include "demo/account/AccountFormReader.h"
#include "demo/account/AccountWireCodec.h"
#include "demo/core/RawQuery.h"
#include "demo/core/SameText.h"

namespace demo {

namespace {

using Json = nlohmann::json;
constexpr const char* kJson = "application/json; charset=utf-8";

// A value of another type counts as missing, so a code sent as the JSON number 123456 reads as "".
std::string textOf(const Json& body, const char* key) {
    auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Json refusal(const char* code, const char* msg) {
    return {{"result", code}, {"msg", msg}};
}

// Keeps three leading and four trailing characters: "12345678901" becomes "123****8901". Under
// seven characters the two parts would overlap, so the text is returned whole.
std::string masked(const std::string& mobile) {
    if (mobile.size() < 7) return mobile;
    return mobile.substr(0, 3) + "****" + mobile.substr(mobile.size() - 4);
}

}  // namespace

void AccountLoginPages::route(httplib::Server& server) {
    const auto jsonRoute = [this, &server](const char* path,
                                           Json (AccountLoginPages::*answer)(const Json&)) {
        // The handler outlives this function, so it owns copies of the path and the member
        // pointer. It also holds this object, which must live as long as the server can call it.
        server.Post(path, [this, path = std::string(path), answer](const httplib::Request& req,
                                                                   httplib::Response& res) {
            // With exceptions off, malformed text parses to a discarded value that is not an
            // object. Such a request is still noted, without field names, and then refused.
            const auto body = Json::parse(req.body, nullptr, false);
            std::vector<std::string> fields;
            if (body.is_object()) {
                for (const auto& item : body.items()) fields.push_back(item.key());
            }
            note_(path, std::move(fields));
            const auto reply =
                body.is_object() ? (this->*answer)(body) : refusal("-10002", "请求格式错误");
            res.set_content(reply.dump(), kJson);
        });
    };
    jsonRoute("/api/page/login.do", &AccountLoginPages::login);
    jsonRoute("/api/page/smsCode.do", &AccountLoginPages::smsCode);
    jsonRoute("/api/page/smsLogin.do", &AccountLoginPages::smsLogin);
    server.Post("/api/page/networkAuth.do",
                [this](const httplib::Request& req, httplib::Response& res) {
                    note_("/api/page/networkAuth.do", {});
                    res.set_content(networkAuth(req).dump(), kJson);
                });
}

bool AccountLoginPages::ownApp(const Json& body) const {
    // An empty configured key matches no request, so without one these pages refuse everybody.
    const auto& key = context_.config.accountClientKey;
    return !key.empty() && sameText(textOf(body, "appkey"), key);
}

Json AccountLoginPages::granted(const std::string& mobile, const std::string& loginMode) {
    auto account = context_.data.findAccountByMobile(mobile);
    if (!account) return refusal("-1001", "账号不存在");
    const auto lifetime =
        std::to_string(static_cast<long long>(context_.config.accessTokenLifetime));
    const auto now = std::to_string(static_cast<long long>(context_.now() * 1000));
    // Each value is a string because sealed reads them with get<std::string>(), which throws on a
    // number. Each successful call issues another access token, while the refresh token is the
    // account's stored one.
    return {{"accessToken", context_.accessTokens.issue(account->userId)},
            {"refreshToken", account->refreshToken},
            {"openId", account->openId},
            {"atExpiresIn", lifetime},
            {"rfExpiresIn", "2592000"},
            {"timeStamp", now},
            {"loginMode", loginMode}};
}

Json AccountLoginPages::sealed(const Json& values) const {
    if (!values.contains("openId")) return values;
    std::string pairs;
    // The library's default object keeps its keys sorted, so the pairs come out by name,
    // accessToken first, and not in the order granted wrote them.
    for (const auto& [key, value] : values.items())
        pairs += (pairs.empty() ? "" : "&") + key + "=" + value.get<std::string>();
    return {{"result", "0"},
            {"msg", "登录成功"},
            {"returnParas", "paras=" + AccountFormReader::encryptParas(
                                           pairs, context_.config.accountClientSecret)}};
}

Json AccountLoginPages::login(const Json& body) {
    if (!ownApp(body)) return refusal("-10001", "应用标识错误");
    const auto accountName = textOf(body, "account");
    const auto password = textOf(body, "password");
    const auto file = context_.data.readJson("", "accounts.json");
    if (accountName.empty() || password.empty() || !file.value.is_array())
        return refusal("-1002", "账号或密码错误");
    for (const auto& entry : file.value) {
        if (!entry.is_object() || textOf(entry, "mobile") != accountName) continue;
        // The first entry with this number decides: a wrong or unset password ends the search
        // instead of trying a later duplicate. The caller gets the same refusal as for an unknown
        // account.
        if (textOf(entry, "password").empty() || textOf(entry, "password") != password) break;
        return sealed(granted(accountName, "zm"));
    }
    return refusal("-1002", "账号或密码错误");
}

Json AccountLoginPages::smsCode(const Json& body) {
    if (!ownApp(body)) return refusal("-10001", "应用标识错误");
    if (!sendCode(textOf(body, "mobile"))) return refusal("-1001", "账号不存在");
    return {{"result", "0"}, {"msg", "验证码已发送"}};
}

bool AccountLoginPages::sendCode(const std::string& mobile) {
    if (!context_.data.findAccountByMobile(mobile)) return false;
    std::lock_guard lock(mutex_);
    char code[8];
    // Codes follow a fixed sequence, 351542 and then 456271, with leading zeros kept to six
    // digits. A new code replaces the number's previous one, which stops working.
    std::snprintf(code, sizeof code, "%06u", (246813u + 104729u * ++nextCode_) % 1000000u);
    codes_[mobile] = code;
    return true;
}

Json AccountLoginPages::smsLogin(const Json& body) {
    if (!ownApp(body)) return refusal("-10001", "应用标识错误");
    const auto mobile = textOf(body, "mobile");
    // The code is used up before granted looks for the account, so a refusal from there still
    // costs the code.
    if (!takeCode(mobile, textOf(body, "code"))) return refusal("-1003", "验证码错误");
    return sealed(granted(mobile, "dm"));
}

bool AccountLoginPages::takeCode(const std::string& mobile, const std::string& code) {
    // Comparing and erasing under one lock keeps two simultaneous requests from both using a code.
    // A wrong attempt leaves the stored code valid.
    std::lock_guard lock(mutex_);
    auto it = codes_.find(mobile);
    if (it == codes_.end() || code.empty() || it->second != code) return false;
    codes_.erase(it);
    return true;
}

Json AccountLoginPages::networkAuth(const httplib::Request& req) {
    const auto codec = AccountWireCodec::of(context_);
    const auto reading = codec.read(rawQueryOf(req.target), "na", context_.config.accountClientKey,
                                    context_.now(), context_.config.tokenTolerance);
    if (!reading.opened) return reading.refusal;
    const auto accessCode = reading.opened->fields.value("accessCode", "");
    // Without a lookup set, each access code is treated as unknown.
    const auto mobile = numberFor_ ? numberFor_(accessCode) : std::nullopt;
    if (!mobile) return refusal("-20003", "取号凭证无效");
    auto values = granted(*mobile, "gw");
    if (!values.contains("openId")) return values;
    // These two values must be added before sealing, since the page receives them inside
    // responseData.
    values["desenPhone"] = masked(*mobile);
    values["status"] = "1";
    return {{"result", "0"}, {"msg", "success"}, {"responseData", codec.seal(values)}};
}

std::string AccountLoginPages::codesText() const {
    std::lock_guard lock(mutex_);
    std::string text;
    for (const auto& [mobile, code] : codes_) text += mobile + " " + code + "\n";
    return text.empty() ? "no codes sent\n" : text;
}

}  // namespace demo
