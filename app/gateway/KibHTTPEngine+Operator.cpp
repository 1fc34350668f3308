#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/gateway/KibHTTPEngine.h"
#include "app/session/cipher/NSString_Enctypt.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HTTPParameters.h"

namespace {

using platform::net::HTTPParameters;
using Request = KibHTTPEngine::Request;

constexpr const char* kAccessTokenPath = "/emp/oauth2/v3/access_token";
constexpr const char* kCodeTokenPath = "/v2/dm/randcode/token";
constexpr const char* kSendCodePath = "/v2/dm/randcode/send";
constexpr const char* kCodeCallbackPath = "/kib/kib/randCode";

std::string setting(const char* name) {
    return platform::Settings::shared().string(std::string("operator.") + name);
}

std::string operatorTimestamp() {
    // A formatter of its own each time, so the device zone is read as it is now.
    const platform::DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
    return formatter.stringFromDate(platform::RunLoop::main().now());
}

// The fields with "timestamp" and "sign" added. The signed text names every field in
// alphabetical order, "name=value" joined by "&", unescaped; the sign is its HMAC-SHA1 under
// the app secret, in Base64. Nothing when a value is not ASCII.
std::optional<HTTPParameters> signedFields(
    std::vector<std::pair<std::string, std::string>> fields) {
    fields.emplace_back("timestamp", operatorTimestamp());
    std::sort(fields.begin(), fields.end());
    std::string text;
    for (const auto& [name, value] : fields) {
        text += (text.empty() ? "" : "&") + name + "=" + value;
    }
    auto sign = NSString_Enctypt::Base_HmacSha1(setting("appSecret"), text);
    // Base_HmacSha1 stops at a zero byte; the text sent would then differ from the text signed.
    if (!sign || text.find('\0') != std::string::npos) return std::nullopt;
    HTTPParameters params;
    for (auto& [name, value] : fields) params.set(std::move(name), std::move(value));
    params.set("sign", std::move(*sign));
    return params;
}

OrvHTTPEngine::ErrorBlock passedOn(KibHTTPEngine::ErrorBlock error) {
    return [error = std::move(error)](const Request&, const OrvRequestError& why) {
        if (error) error(why);
    };
}

// The reply's value of a key, when the reply is a JSON object that has it.
OrvHTTPEngine::PlainCompletionBlock memberOfReply(
    const char* key, KibHTTPEngine::Completion<KibHTTPEngine::Payload> completion) {
    return [key, completion = std::move(completion)](const Request&, const nlohmann::json& reply) {
        if (!completion) return;
        const nlohmann::json* value = platform::Json::member(reply, key);
        completion(value ? KibHTTPEngine::Payload(*value) : std::nullopt);
    };
}

Request refuseUnsignable(KibHTTPEngine::ErrorBlock error) {
    OrvRequestError why;
    why.setMessageCode(KibHTTPEngine::kOperatorUnsignableCode);
    why.setMessage(KibHTTPEngine::kOperatorUnsignableMessage);
    return KibHTTPEngine::reportLater(std::move(error), std::move(why));
}

}  // namespace

KibHTTPEngine::Request KibHTTPEngine::revise_editMobileGetAccesssTokenWithCompletionBlock(
    Completion<Payload> completion, ErrorBlock error) {
    HTTPParameters params{{"grant_type", "client_credentials"},
                          {"app_id", setting("appId")},
                          {"app_secret", setting("appSecret")}};
    return engine_->requestWithUrl(setting("oauthAddress") + kAccessTokenPath, params, "POST",
                                   memberOfReply("access_token", std::move(completion)),
                                   passedOn(std::move(error)));
}

KibHTTPEngine::Request KibHTTPEngine::revise_editMobileGetTokenWithAccessToken(
    const std::string& accessToken, Completion<Payload> completion, ErrorBlock error) {
    auto params = signedFields({{"app_id", setting("appId")}, {"access_token", accessToken}});
    if (!params) return refuseUnsignable(std::move(error));
    return engine_->requestWithUrl(setting("openApiAddress") + kCodeTokenPath, params, "GET",
                                   memberOfReply("token", std::move(completion)),
                                   passedOn(std::move(error)));
}

KibHTTPEngine::Request KibHTTPEngine::revise_editMobileGetCodeWithAccessToken(
    const std::string& accessToken, const std::string& token, const std::string& phone,
    const std::string& exp_time, Completion<nlohmann::json> completion, ErrorBlock error) {
    // The operator's own expiry applies; the page's is not part of the request.
    (void)exp_time;
    auto params = signedFields({{"app_id", setting("appId")},
                                {"access_token", accessToken},
                                {"phone", phone},
                                {"token", token},
                                {"url", setting("callbackAddress") + kCodeCallbackPath}});
    if (!params) return refuseUnsignable(std::move(error));
    return engine_->requestWithUrl(
        setting("openApiAddress") + kSendCodePath, params, "POST",
        [completion = std::move(completion)](const Request&, const nlohmann::json& reply) {
            if (completion) completion(reply);
        },
        passedOn(std::move(error)));
}
