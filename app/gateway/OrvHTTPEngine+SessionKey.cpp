#include <string>

#include "app/gateway/OrvHTTPEngine.h"
#include "app/session/cipher/NSString_JixCryptor.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HTTPClient.h"

void OrvHTTPEngine::setSessionKey(const std::string& sessionKey) {
    if (sessionKey.empty()) return;
    // A proxy's page or any other text in place of a key would go into every address.
    if (!OrvUserDefault::isSessionKeyForm(sessionKey)) {
        KIB_LOG_ERROR("获取sessionKey失败:the answer is not a session key; the old key is kept");
        return;
    }
    sessionKey_ = sessionKey;
    store_->setSessionKey(sessionKey);
}

void OrvHTTPEngine::updateSessionKey() {
    // A due key and the refused call it causes both ask for a renewal; two fetches in flight
    // would each make the gateway issue a key, and the one whose answer lands last may be the
    // one the gateway has already replaced.
    if (renewal_ && !renewal_->isFinished() && !renewal_->isCancelled()) return;
    std::weak_ptr<OrvHTTPEngine> weak = weak_from_this();
    renewal_ = getSessionKeyWithCompletionBlock(
        [weak](const Request&, const std::string&) {
            if (auto engine = weak.lock()) engine->renewalEnded(true);
        },
        [weak](const Request&, const OrvRequestError&) {
            if (auto engine = weak.lock()) engine->renewalEnded(false);
        });
    if (renewal_) return;
    // No fetch could start (no user yet): the calls waiting for one hear so on a later turn, as
    // every failure is told.
    platform::RunLoop::main().post([weak] {
        if (auto engine = weak.lock()) engine->renewalEnded(false);
    });
}

void OrvHTTPEngine::applicationWillEnterForeground() {
    updateSessionKey();
}

std::optional<std::string> OrvHTTPEngine::sessionTokenAt(double secondsSince1970) const {
    if (!(secondsSince1970 >= 0)) return std::nullopt;
    const auto millis = static_cast<unsigned long long>(secondsSince1970 * 1000);
    return NSString_JixCryptor::encryptUsingDESWithKey(std::to_string(millis), appKey_);
}

OrvHTTPEngine::Request OrvHTTPEngine::getSessionKeyWithCompletionBlock(
    TextCompletionBlock completion, ErrorBlock error) {
    if (!userId_ || userId_->empty()) return nullptr;
    auto token = sessionTokenAt(platform::RunLoop::main().now());
    if (!token) {
        KIB_LOG_ERROR("获取sessionKey失败:gateway.appKey is not usable");
        OrvRequestError unusable;
        unusable.setMessageCode(kNetworkErrorCode);
        unusable.setMessage(kNetworkErrorMessage);
        // Told on a later turn, as every failure is.
        if (error) {
            platform::RunLoop::main().post(
                [error = std::move(error), unusable] { error(nullptr, unusable); });
        }
        return nullptr;
    }
    const std::string url = gatewayUrl_ + "/" + appId_ + "/" + *userId_ + "/" + *token;

    std::weak_ptr<OrvHTTPEngine> weak = weak_from_this();
    auto stored = [weak, completion = std::move(completion)](const Request& done,
                                                             const nlohmann::json&) {
        // The answer's text is the key, whole.
        if (auto engine = weak.lock()) engine->setSessionKey(done->responseData());
        if (completion) completion(done, "success");
    };
    auto failed = [error = std::move(error)](const Request& done, const OrvRequestError& why) {
        KIB_LOG_INFO("获取sessionKey失败:" + why.message().value_or(""));
        if (error) error(done, why);
    };
    return requestWithUrl(url, std::nullopt, "GET", std::move(stored), std::move(failed));
}
