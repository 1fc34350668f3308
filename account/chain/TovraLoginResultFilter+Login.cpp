/*
 * Turns a finished login into what the caller receives and what the module keeps. Both login
 * entries go through filtered, which calls the matching TovraModuleLogin function and, on success,
 * stores an encrypted record of app key and open id before it hands on a reduced, ordered copy of
 * the result. A failure passes straight to the caller, with nothing stored.
 */
#include "account/chain/TovraLoginResultFilter.h"
#include "account/chain/TovraModuleLogin.h"
#include "account/core/TovraBwkKeychain.h"
#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraSettings.h"
#include "account/core/TovraUtil.h"
#include "account/crypto/TovraEncryptorRSA.h"
#include "platform/foundation/NotificationCenter.h"

// The order of the key list is the order of the output, whatever order the service used, and the
// app signs the members in that order, so moving a key changes what is signed. With {"openId":
// "a", "other": 1, "accessToken": "b"} the result is {"accessToken": "b", "openId": "a"}:
// unlisted, missing and null members are left out. A result that is no object gives an empty one.
nlohmann::ordered_json TovraLoginResultFilter::makeCallBackInfo(const nlohmann::json& result,
                                                                const std::string&) {
    nlohmann::ordered_json info = nlohmann::ordered_json::object();
    if (!result.is_object()) return info;
    for (const char* key :
         {"accessToken", "result", "msg", "atExpiresIn", "refreshToken", "rfExpiresIn", "timeStamp",
          "desenPhone", "openId", "loginMode", "userRiskRating", "ipRiskRating"}) {
        auto it = result.find(key);
        if (it != result.end() && !it->is_null())
            info[key] = nlohmann::ordered_json::parse(it->dump());
    }
    return info;
}

// Without an app key or a non-empty "openId" string nothing is saved and no notification goes out.
// The end test has to come before the iterator is read.
void TovraLoginResultFilter::storeLoginToken(const nlohmann::json& result) {
    const auto appKey = TovraGlobalDataManager::sharedAppKey()->appKey();
    auto openId = result.is_object() ? result.find("openId") : result.end();
    if (appKey.empty() || openId == result.end() || !openId->is_string() ||
        openId->get<std::string>().empty())
        return;
    const auto record = TovraUtil::dictionaryToJson({{"appKey", appKey}, {"openId", *openId}});
    if (auto sealed = TovraEncryptorRSA::encryptStringEncodeBase64(
            record, TovraSettings::publicKey("loginToken")))
        TovraBwkKeychain::save(kLoginTokenKey, *sealed);
    platform::NotificationCenter::defaultCenter().post(kLoginTokenIsReady);
}

namespace {

using Next = void (*)(const std::shared_ptr<const LoginConfigMode>&,
                      const std::shared_ptr<platform::ViewController>&,
                      TovraChainCallbacks::Success, TovraChainCallbacks::Failure);

// Either page's success: the token record stored and announced, the result dictionary made.
void filtered(Next next, const std::shared_ptr<const LoginConfigMode>& config,
              const std::shared_ptr<platform::ViewController>& controller,
              TovraChainCallbacks::LoginSuccess success, TovraChainCallbacks::Failure failure) {
    next(
        config, controller,
        [success](const nlohmann::json& result) {
            // Storing comes first, so observers of the notification are told before the caller's
            // success callback runs.
            TovraLoginResultFilter::storeLoginToken(result);
            success(TovraLoginResultFilter::makeCallBackInfo(result, ""));
        },
        std::move(failure));
}

}  // namespace

void TovraLoginResultFilter::login(const std::shared_ptr<const LoginConfigMode>& config,
                                   const std::shared_ptr<platform::ViewController>& controller,
                                   TovraChainCallbacks::LoginSuccess success, Failure failure) {
    filtered(&TovraModuleLogin::login, config, controller, std::move(success), std::move(failure));
}

void TovraLoginResultFilter::MINIAuthorizeLogin(
    const std::shared_ptr<const LoginConfigMode>& config,
    const std::shared_ptr<platform::ViewController>& controller,
    TovraChainCallbacks::LoginSuccess success, Failure failure) {
    filtered(&TovraModuleLogin::MINIAuthorizeLogin, config, controller, std::move(success),
             std::move(failure));
}
