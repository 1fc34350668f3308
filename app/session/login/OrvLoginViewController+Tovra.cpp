/*
 * Signs a user on through the account module, either with its own login pages or silently with a
 * stored refresh token. Both ways end in TovraLoginSuccess, which turns a JSON result into a
 * signed address and loads it in the web view. A fresh login first stores what a later refresh
 * needs: a flag, the result text and the open id in the user defaults, and the refresh token in
 * the keychain. When the refresh or the signing cannot go on, the flag is dropped and the login
 * starts again with the probe of the web sign-on.
 */
#include "account/LoginConfigMode.h"
#include "account/Tovra.h"
#include "app/session/UserDefault.h"
#include "app/session/login/KibLoginSettings.h"
#include "app/session/login/KibTovraSignOn.h"
#include "app/session/login/OrvLoginViewController.h"
#include "app/session/login/model/OrvTovraResultModel.h"
#include "platform/foundation/JsonText.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/HTTPOperation.h"
#include "platform/web/WebPageLoader.h"

namespace {

platform::UserDefaults& defaults() {
    return platform::UserDefaults::standard();
}

// A stored text, or the key removed when the result has none.
void storeText(const std::optional<std::string>& value, const char* key) {
    if (value) {
        defaults().setString(*value, key);
    } else {
        defaults().removeObjectForKey(key);
    }
}

std::string describe(const std::vector<platform::JsonMappingIssue>& issues) {
    // A failed mapping without a single issue is reported as a value that was no dictionary at
    // all.
    if (issues.empty()) return "not a dictionary";
    std::string text;
    for (const auto& issue : issues) {
        if (!text.empty()) text += ", ";
        text += (issue.key.empty() ? "(result)" : issue.key) + " is no " + issue.expected;
    }
    return text;
}

// A refresh answer the sign-on can use: an object with an access token and no error. An
// account service may refuse inside an HTTP 200 answer.
bool grantsSignOn(const nlohmann::ordered_json& reply) {
    // The mere presence of an "error" member refuses the answer, even when its value is null or
    // empty. A body that could not be parsed arrives here as null and fails the object test.
    if (!reply.is_object() || reply.contains("error")) return false;
    auto token = reply.find("accessToken");
    return token != reply.end() && token->is_string() &&
           !token->get_ref<const std::string&>().empty();
}

bool isHTTPS(const std::string& url) {
    return url.rfind("https://", 0) == 0;
}

}  // namespace

void OrvLoginViewController::loginWithCellular() {
    auto config = LoginConfigMode::initDefaultConfig();
    config->setThirdLoginTypeStr(KibLoginSettings::kAppName);
    config->setLoginWay("zm");
    config->setAccountType("mobile");
    config->setLoginList(nullptr);
    config->setHasat(false);
    config->setHideTop(true);
    config->setBaseApp(false);
    config->setBasicLoginTxt("");
    // The module may answer after the page is gone; the weak reference then lets the result drop
    // instead of keeping the page alive.
    platform::WeakRef<OrvLoginViewController> weak(this);
    Tovra::login(
        config, nullptr,
        [weak](const nlohmann::ordered_json& result) {
            if (auto self = weak.lock()) self->storeTovraResult(result);
        },
        [](const TovraError& error) {
            KIB_LOG_ERROR("Tovra login failed: " + std::to_string(error.code) + " " + error.msg);
        });
}

void OrvLoginViewController::storeTovraResult(const nlohmann::ordered_json& result) {
    // The mapper works on plain JSON, whose members are not in the order they came in, so it gets
    // a copy made through text. The ordered original stays untouched for the signing below.
    const auto plain = platform::JsonText::parse(
        result.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    auto mapped =
        platform::JsonModelMapper::map<OrvTovraResultModel>(plain.value_or(nlohmann::json()));
    // One wrongly typed member is enough to reject the whole result, before anything has been
    // stored or loaded.
    if (!mapped.value || !mapped.error.empty()) {
        KIB_LOG_ERROR("Tovra登录异常: " + describe(mapped.error));
        return;
    }
    const auto& model = *mapped.value;
    defaults().setBool(true, kLatestLoginTovraKey);
    // From here on a member that the result lacks clears its stored value, so a later refresh
    // cannot mix this login with what an earlier user left behind.
    storeText(model.result(), kTovraResultKey);
    auto& keychain = platform::Keychain::standard();
    if (model.refreshToken()) {
        keychain.setItem(UserDefault::kRefreshTokenItem, "", *model.refreshToken());
    } else {
        keychain.removeItem(UserDefault::kRefreshTokenItem, "");
    }
    storeText(model.openId(), kTovraOpenIdKey);
    defaults().synchronize();
    // The ordered result is passed on, not the model, because the sign text lists every member in
    // its given order.
    TovraLoginSuccess(result);
}

void OrvLoginViewController::TovraLoginSuccess(const nlohmann::ordered_json& result) {
    auto address = KibTovraSignOn::address(result, platform::RunLoop::main().now());
    if (!address) {
        KIB_LOG_ERROR("Tovra sign-on: the sign text cannot be encrypted");
        // This clears the flag as well, so the next start does not try the silent way again.
        fallBackToSignOn();
        return;
    }
    // The address carries the module's tokens (encrypted); it is loaded and never logged.
    if (auto webView = loginWebView()) {
        webView->loadRequest(platform::URLRequest::requestWithURL(*address));
    }
}

void OrvLoginViewController::refreshTovraToken() {
    // The result and open id are read now and captured by the completion handler, so the answer is
    // joined with the values that were stored when the request was made.
    const auto token = platform::Keychain::standard().item(UserDefault::kRefreshTokenItem, "");
    const auto result = defaults().stringForKey(kTovraResultKey);
    const auto openId = defaults().stringForKey(kTovraOpenIdKey);
    const std::string base = KibLoginSettings::accountOAuthUrl();
    if (!token || token->empty()) {
        KIB_LOG_WARN("Tovra refresh: no refresh token stored, signing on with the web page");
        fallBackToSignOn();
        return;
    }
    // The refresh token travels in the query: only over TLS.
    if (!isHTTPS(base)) {
        KIB_LOG_ERROR("Tovra refresh: the OAuth address is not HTTPS");
        fallBackToSignOn();
        return;
    }
    auto client = platform::WebPageLoader::httpClient();
    // A second call replaces the refresh still under way, which keeps one current operation for
    // the page to cancel.
    if (refreshOperation_) refreshOperation_->cancel();
    refreshOperation_ = client->operation(base + "/refreshToken.do",
                                          {{"clientId", KibLoginSettings::clientKey()},
                                           {"refreshToken", *token},
                                           {"grantType", "refresh_token"},
                                           {"format", "json"}},
                                          "GET");
    platform::WeakRef<OrvLoginViewController> weak(this);
    refreshOperation_->addCompletionHandler([weak, result, openId](const auto& operation) {
        auto self = weak.lock();
        if (!self) return;
        // This has to happen before the new address is loaded. With the flag still set,
        // navigationFor would answer that load with RefreshToken, and the page would refresh again
        // instead of signing on.
        self->resetedPassword_ = false;
        auto reply = platform::JsonText::parseOrdered(operation->responseData())
                         .value_or(nlohmann::ordered_json());
        if (!grantsSignOn(reply)) {
            // Signing a refusal would load a sign-on that never arrives, on every start.
            KIB_LOG_ERROR("Tovra refresh refused: the answer grants no sign-on");
            self->fallBackToSignOn();
            return;
        }
        // The stored values stand for this user, whatever the reply says.
        for (const auto& [key, value] : {std::pair{"result", result}, {"openId", openId}}) {
            if (value) {
                // With "u1" stored as the open id and "u2" in the reply, the sign text carries
                // "u1". Without a stored value the reply's own member is erased, so it does not
                // reach the sign text either.
                reply[key] = *value;
            } else {
                reply.erase(key);
            }
        }
        self->TovraLoginSuccess(reply);
    });
    refreshOperation_->addErrorHandler([weak](const auto&, const platform::net::HTTPError& error) {
        KIB_LOG_ERROR("Tovra refresh failed: " + error.localizedDescription);
        if (auto self = weak.lock()) self->fallBackToSignOn();
    });
    client->enqueue(refreshOperation_);
}

void OrvLoginViewController::fallBackToSignOn() {
    // The flag goes first because setLoginUrl_loadingUrl chooses the refresh while it is set. The
    // probe is started directly and uses the addresses the page already holds.
    defaults().removeObjectForKey(kLatestLoginTovraKey);
    defaults().synchronize();
    startProbe();
}
