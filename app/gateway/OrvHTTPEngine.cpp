#include "app/gateway/OrvHTTPEngine.h"

#include "app/gateway/model/KeyValueModel.h"
#include "platform/crypto/Crypto.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/net/HTTPClient.h"
#include "platform/ui/ApplicationNotifications.h"

using platform::net::HTTPError;
using platform::net::HTTPParameters;

namespace {

nlohmann::json replyOf(const OrvHTTPRequest& request) {
    if (auto parsed = request.responseJSON()) return std::move(*parsed);
    if (auto text = request.responseString()) return std::move(*text);
    return nullptr;
}

OrvRequestError transferError(const HTTPError& error) {
    OrvRequestError made;
    made.setMessageCode(error.code);
    made.setMessage(error.localizedDescription);
    return made;
}

// The envelope's result code; 0 when the header or its code is missing or is no number.
std::int64_t messageCodeOf(const OrvData& data) {
    if (!data.header()) return 0;
    return platform::Json::integer(data.header()->message_code()).value_or(0);
}

OrvRequestError envelopeError(std::int64_t code, const OrvData& data) {
    OrvRequestError made;
    made.setMessageCode(code);
    if (data.header() && data.header()->header_description().is_string()) {
        made.setMessage(data.header()->header_description().get<std::string>());
    }
    return made;
}

}  // namespace

std::shared_ptr<OrvHTTPEngine> OrvHTTPEngine::sharedEngine() {
    static std::shared_ptr<OrvHTTPEngine> instance;
    static const bool registered = [] {
        platform::SharedInstances::registerReset("OrvHTTPEngine", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    if (!instance) {
        instance = std::make_shared<OrvHTTPEngine>();
        instance->initEngine();
    }
    return instance;
}

OrvHTTPEngine::OrvHTTPEngine() = default;

OrvHTTPEngine::~OrvHTTPEngine() {
    if (store_) {
        store_->observableUserId().removeObserver(userIdToken_);
        store_->observableSessionKey().removeObserver(sessionKeyToken_);
    }
    platform::NotificationCenter::defaultCenter().removeObserver(foregroundToken_);
}

void OrvHTTPEngine::initEngine() {
    store_ = OrvUserDefault::sharedUserDefault();
    userId_ = store_->userId();
    sessionKey_ = store_->sessionKey();
    networkEngine_ = std::make_shared<platform::net::HTTPClient>();

    std::weak_ptr<OrvHTTPEngine> weak = weak_from_this();
    auto self = shared_from_this();
    userIdToken_ = store_->observableUserId().observe(self, [weak](const Text& value, const auto&) {
        if (auto engine = weak.lock()) engine->userId_ = value;
    });
    sessionKeyToken_ =
        store_->observableSessionKey().observe(self, [weak](const Text& value, const auto&) {
            if (auto engine = weak.lock()) engine->sessionKey_ = value;
        });
    foregroundToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        self, platform::UIApplicationWillEnterForegroundNotification, nullptr,
        [weak](const platform::Notification&) {
            if (auto engine = weak.lock()) engine->applicationWillEnterForeground();
        });
}

void OrvHTTPEngine::setAppKey(std::string appKey, std::string appId, std::string gatewayUrl,
                              std::optional<std::string> snapshot) {
    appKey_ = std::move(appKey);
    appId_ = std::move(appId);
    gatewayUrl_ = std::move(gatewayUrl);
    snapshot_ = snapshot ? std::move(*snapshot) : std::string(kDefaultSnapshot);
}

OrvHTTPEngine::Request OrvHTTPEngine::plainOperation(const std::string& url,
                                                     const std::optional<HTTPParameters>& params,
                                                     const std::string& method,
                                                     PlainCompletionBlock completion,
                                                     ErrorBlock error) {
    auto request = networkEngine_->operation(url, params.value_or(HTTPParameters{}), method);
    if (completion) {
        request->addCompletionHandler([completion = std::move(completion)](const Request& done) {
            completion(done, replyOf(*done));
        });
    }
    if (error) {
        request->addErrorHandler(
            [error = std::move(error)](const Request& failed, const HTTPError& why) {
                error(failed, transferError(why));
            });
    }
    return request;
}

OrvHTTPEngine::Request OrvHTTPEngine::requestWithUrl(const std::string& url,
                                                     const std::optional<HTTPParameters>& params,
                                                     const std::string& method,
                                                     PlainCompletionBlock completion,
                                                     ErrorBlock error) {
    auto request = plainOperation(url, params, method, std::move(completion), std::move(error));
    networkEngine_->enqueue(request);
    return request;
}

OrvHTTPEngine::Request OrvHTTPEngine::requestWithUrl(const std::string& url,
                                                     const HTTPParameters& params, FilePart file,
                                                     PlainCompletionBlock completion,
                                                     ErrorBlock error) {
    auto request = plainOperation(url, params, "POST", std::move(completion), std::move(error));
    request->addData(std::move(file.data), std::move(file.fieldName), std::move(file.contentType),
                     std::move(file.fileName));
    networkEngine_->enqueue(request);
    return request;
}

std::string OrvHTTPEngine::signedUrl(const std::string& target, const std::string& service,
                                     const std::string& payloadText) {
    // Every call re-reads the stored key: a renewal that finished a moment ago counts at once.
    sessionKey_ = store_->sessionKey();
    const std::string key = sessionKey_.value_or("");
    const std::string sign =
        platform::crypto::hexLower(platform::crypto::md5(payloadText + "#" + key + "#" + appKey_));
    return gatewayUrl_ + "/" + key + "/" + appId_ + "/" + target + "/" + service + "/" + snapshot_ +
           "/" + sign;
}

std::string OrvHTTPEngine::requestUrlWithDestinationTarget(const std::string& target,
                                                           const std::string& service,
                                                           const nlohmann::json& payload) {
    return signedUrl(target, service, platform::Json::dump(payload));
}

OrvHTTPEngine::ErrorBlock OrvHTTPEngine::gatewayFailure(ErrorBlock error, Text signedWith) {
    std::weak_ptr<OrvHTTPEngine> weak = weak_from_this();
    return [weak, error = std::move(error), signedWith = std::move(signedWith)](
               const Request& failed, const OrvRequestError& why) {
        if (why.messageCode() == 401 || why.messageCode() == 403) {
            // A call signed before the latest renewal landed says nothing of the new key.
            auto engine = weak.lock();
            if (engine && engine->store_->sessionKey() == signedWith) engine->updateSessionKey();
            return;
        }
        if (!error) return;
        OrvRequestError lost;
        lost.setMessageCode(kNetworkErrorCode);
        lost.setMessage(kNetworkErrorMessage);
        error(failed, lost);
    };
}

OrvHTTPEngine::Request OrvHTTPEngine::requestWithDestinationTarget(
    const std::string& target, const std::string& service, const nlohmann::json& payload,
    RequestCompletionBlock completion, ErrorBlock error) {
    if (store_->shouldUpdateSessionKey()) updateSessionKey();

    // One text for the sign and the body, so that the gateway checks exactly what it receives.
    std::string payloadText = platform::Json::dump(payload);
    const std::string url = signedUrl(target, service, payloadText);

    PlainCompletionBlock envelope;
    if (completion) {
        envelope = [completion = std::move(completion)](const Request& done,
                                                        const nlohmann::json& reply) {
            completion(done, makeModel<OrvData>(reply));
        };
    }
    auto request =
        plainOperation(url, HTTPParameters{{"postBody", payload}}, "POST", std::move(envelope),
                       gatewayFailure(std::move(error), sessionKey_));
    request->setCustomBodyEncoder(
        [body = std::move(payloadText)](const HTTPParameters&) { return body; },
        "application/json");
    networkEngine_->enqueue(request);
    return request;
}

OrvHTTPEngine::Request OrvHTTPEngine::requestWithDestinationTarget_cooked(
    const std::string& target, const std::string& service, const nlohmann::json& payload,
    CookedCompletionBlock completion, ErrorBlock error) {
    auto decide = [completion, error](const Request& done, const std::shared_ptr<OrvData>& data) {
        const std::int64_t code = messageCodeOf(*data);
        if (code == kSuccessCode) {
            if (completion) completion(done, data->body());
        } else if (error) {
            error(done, envelopeError(code, *data));
        }
    };
    return requestWithDestinationTarget(target, service, payload, std::move(decide), error);
}
