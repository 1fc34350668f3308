#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "demo/core/DemoContext.h"
#include "demo/core/Site.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace demo {

// The telecom operator's open API, as far as the app's SMS code requests use it, on one origin
// that stands for both the operator's OAuth host and its open-API host:
//   POST /emp/oauth2/v3/access_token  grant_type, app_id, app_secret → "access_token"
//   GET  /v2/dm/randcode/token        app_id, access_token, timestamp, sign → "token"
//   POST /v2/dm/randcode/send         app_id, access_token, phone, token, url, timestamp, sign
//                                     → "identifier" (the code is kept for `operator codes`)
// A "timestamp" is local time "yyyy-MM-dd HH:mm:ss" within the token tolerance of the demo's
// clock; a "sign" is the Base64 of the HMAC-SHA1, keyed with the app secret, of the request's
// other fields as "name=value" joined by "&" in name order, unescaped. Access tokens live as
// long as the demo runs, a code token serves one code. Every refusal is HTTP 400 or 401 with
// {"res_code": N, "res_message": "..."}.
class OperatorSite final : public Site {
  public:
    // One request as the site received it, and its answer.
    struct Received {
        std::string method;
        std::string path;
        std::map<std::string, std::string> fields;
        int status = 0;
        nlohmann::json reply;
    };
    struct SentCode {
        std::string phone;
        std::string code;
        std::string identifier;
    };
    // How many requests, tokens and codes are remembered; the oldest go first.
    static constexpr std::size_t kCapacity = 1000;

    explicit OperatorSite(DemoContext& context) : context_(context) {}

    std::string_view name() const override { return "operator"; }
    std::string_view host() const override { return "127.0.0.9"; }
    std::vector<std::string> moreSettingsKeys() const override {
        // It also stands for the account service's open platform, which the sign-on page's
        // mobile-number login links to.
        return {"operator.oauthAddress", "operator.openApiAddress", "account.openPlatformAddress"};
    }
    void route(httplib::Server& server) override;
    std::optional<ControlResult> command(const std::vector<std::string>& words) override;
    std::string commandHelp() const override;

    std::vector<Received> received() const;
    std::vector<SentCode> sentCodes() const;
    void clear();

  private:
    using Fields = std::map<std::string, std::string>;
    struct Refusal {
        int status;
        int code;
        const char* message;
    };
    using Outcome = std::variant<nlohmann::json, Refusal>;

    void handle(const httplib::Request& req, httplib::Response& res,
                Outcome (OperatorSite::*answer)(const Fields&));
    Outcome accessToken(const Fields& fields);
    Outcome codeToken(const Fields& fields);
    Outcome sendCode(const Fields& fields);
    // The app id, timestamp and sign of an open-API request; nothing when they hold.
    std::optional<Refusal> signedRequestProblem(const Fields& fields) const;
    bool knownAccessToken(const std::string& token) const;

    DemoContext& context_;
    mutable std::mutex mutex_;
    std::deque<Received> received_;
    std::deque<std::string> accessTokens_;
    // Code token → the access token it was issued for.
    std::deque<std::pair<std::string, std::string>> codeTokens_;
    std::deque<SentCode> sentCodes_;
};

}  // namespace demo
