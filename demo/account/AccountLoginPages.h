#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "demo/core/DemoContext.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace demo {

// What the account module's own login pages send to the account service's open-API host, as
// JSON text bodies (docs/account-wire.md, "Login pages"):
//   POST /api/page/login.do       {"appkey", "account", "password"}  an account of accounts.json
//   POST /api/page/smsCode.do     {"appkey", "mobile"}               a code, see "account codes"
//   POST /api/page/smsLogin.do    {"appkey", "mobile", "code"}
//   POST /api/page/networkAuth.do?<"na" parameter text>              the demo SIM's access code
// A login answers {"result": 0, "msg", "returnParas": "paras=HEX"}, HEX the XXTEA of the pairs
// accessToken (issued in the shared registry), refreshToken, openId, atExpiresIn, rfExpiresIn,
// timeStamp and loginMode under the client secret; network auth answers {"result": "0",
// "responseData": SEALED} with the same values and "desenPhone" and "status". Refusals carry a
// non-zero "result" and a "msg" the page shows.
class AccountLoginPages {
  public:
    using NumberForAccessCode = std::function<std::optional<std::string>(const std::string&)>;
    // Told of each request: its path and the names of its fields, never their values.
    using Note = std::function<void(const std::string& path, std::vector<std::string> fields)>;

    AccountLoginPages(DemoContext& context, Note note)
        : context_(context), note_(std::move(note)) {}
    void setNumberForAccessCode(NumberForAccessCode lookup) { numberFor_ = std::move(lookup); }
    void route(httplib::Server& server);
    // "mobile code" lines of the codes sent, for "account codes".
    std::string codesText() const;
    // Whether the code is the one last sent to the mobile number; it is used up when it is.
    bool takeCode(const std::string& mobile, const std::string& code);
    // Sends a demo account's number a new code, as the SMS code service does; false for a number
    // of no demo account.
    bool sendCode(const std::string& mobile);

  private:
    nlohmann::json login(const nlohmann::json& body);
    nlohmann::json smsCode(const nlohmann::json& body);
    nlohmann::json smsLogin(const nlohmann::json& body);
    nlohmann::json networkAuth(const httplib::Request& req);
    nlohmann::json granted(const std::string& mobile, const std::string& loginMode);
    bool ownApp(const nlohmann::json& body) const;
    // A login page's answer: the values as "paras" pairs sealed under the client secret.
    nlohmann::json sealed(const nlohmann::json& values) const;

    DemoContext& context_;
    Note note_;
    NumberForAccessCode numberFor_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> codes_;
    unsigned nextCode_ = 0;
};

}  // namespace demo
