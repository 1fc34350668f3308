/*
 * Runs the engine's requests: plain ones to a given address, and gateway calls whose address
 * carries the session key and an MD5 sign. A gateway call has two requests: the caller's, which
 * holds the handlers and is never enqueued, and a transfer that does the work and finishes it. A
 * transfer refused with 401 or 403 is sent once more under a newer key, waiting in waitingForKey_
 * if a renewal is needed. The key lives in the store, and the engine's copy follows it. initEngine
 * and setAppKey must both run before gateway calls.
 */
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

// A body that is no JSON comes through as a JSON string and an unreadable one as null, so
// completions get a value in each case.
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
    // A description of another type is skipped, leaving the message as the new error had it.
    if (data.header() && data.header()->header_description().is_string()) {
        made.setMessage(data.header()->header_description().get<std::string>());
    }
    return made;
}

}  // namespace

std::shared_ptr<OrvHTTPEngine> OrvHTTPEngine::sharedEngine() {
    static std::shared_ptr<OrvHTTPEngine> instance;
    // The static initialiser registers the reset once, however often the engine is rebuilt. After
    // a reset, the next call makes and initialises a new one.
    static const bool registered = [] {
        platform::SharedInstances::registerReset("OrvHTTPEngine", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    if (!instance) {
        instance = std::make_shared<OrvHTTPEngine>();
        // Kept apart from the constructor because shared_from_this and weak_from_this work only
        // once a shared_ptr owns the object.
        instance->initEngine();
    }
    return instance;
}

OrvHTTPEngine::OrvHTTPEngine() = default;

OrvHTTPEngine::~OrvHTTPEngine() {
    // The store is null when initEngine never ran.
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

    // The observers capture the engine weakly; a strong capture stored in a long-lived subject
    // would keep it from being destroyed, and its destructor is what removes them.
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
    // Only an absent snapshot takes the default; an empty text is used as given.
    snapshot_ = snapshot ? std::move(*snapshot) : std::string(kDefaultSnapshot);
}

OrvHTTPEngine::Request OrvHTTPEngine::plainOperation(const std::string& url,
                                                     const std::optional<HTTPParameters>& params,
                                                     const std::string& method,
                                                     PlainCompletionBlock completion,
                                                     ErrorBlock error) {
    // The request is built but not enqueued, so that callers can still add a file, a path or
    // progress handlers. Each of them must enqueue it, or no handler will run.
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
    // The file part goes in before enqueue, since the body has to be complete when the transfer
    // starts.
    request->addData(std::move(file.data), std::move(file.fieldName), std::move(file.contentType),
                     std::move(file.fileName));
    networkEngine_->enqueue(request);
    return request;
}

std::string OrvHTTPEngine::signedUrl(const std::string& target, const std::string& service,
                                     const std::string& payloadText) {
    // Every call re-reads the stored key: a renewal that finished a moment ago counts at once.
    sessionKey_ = store_->sessionKey();
    // A missing key counts as empty text, which leaves an empty path segment and an empty middle
    // part in the sign.
    const std::string key = sessionKey_.value_or("");
    // The order and the "#" marks are part of the sign: payload ["u1"], key K and app key A are
    // hashed as ["u1"]#K#A. The payload text must be the very text that is sent, since even a
    // changed space gives another sign.
    const std::string sign =
        platform::crypto::hexLower(platform::crypto::md5(payloadText + "#" + key + "#" + appKey_));
    return gatewayUrl_ + "/" + key + "/" + appId_ + "/" + target + "/" + service + "/" + snapshot_ +
           "/" + sign;
}

std::string OrvHTTPEngine::requestUrlWithDestinationTarget(const std::string& target,
                                                           const std::string& service,
                                                           const nlohmann::json& payload) {
    // Uses the same dump as a real call, so equal payloads give equal signs. Building the address
    // also refreshes the engine's copy of the session key.
    return signedUrl(target, service, platform::Json::dump(payload));
}

// A gateway call as the caller asked for it, kept so that it can be signed again with a renewed
// key: one text for the sign and the body, so that the gateway checks exactly what it receives.
struct OrvHTTPEngine::GatewayCall {
    std::string target;
    std::string service;
    // Fills the request's parameters only; the body is taken from payloadText.
    nlohmann::json payload;
    std::string payloadText;
};

namespace {

platform::net::HTTPResponse responseOf(const OrvHTTPRequest& transfer) {
    return {transfer.statusCode(), transfer.responseHeaders(), transfer.responseData(),
            transfer.responseURL()};
}

}  // namespace

OrvHTTPEngine::Request OrvHTTPEngine::gatewayOperation(const GatewayCall& call) {
    const std::string url = signedUrl(call.target, call.service, call.payloadText);
    auto request =
        networkEngine_->operation(url, HTTPParameters{{"postBody", call.payload}}, "POST");
    // The encoder ignores the parameters and returns the text that was signed. Encoding them
    // afresh could order or space the JSON differently and break the sign.
    request->setCustomBodyEncoder([body = call.payloadText](const HTTPParameters&) { return body; },
                                  "application/json");
    return request;
}

void OrvHTTPEngine::transfer(const GatewayCallPtr& call, const Request& caller, bool again) {
    // Must come before the error handler below is made: it signs with the stored key and leaves
    // that key in sessionKey_, which the handler captures as signedWith.
    auto transfer = gatewayOperation(*call);
    // The caller may keep no handle of its own: the transfer holds it until it has heard.
    transfer->addCompletionHandler(
        [caller](const Request& done) { caller->finish(responseOf(*done), std::nullopt); });
    // The engine is held weakly here. If it is gone when a refusal arrives, no renewal is possible
    // and the caller hears the error directly.
    std::weak_ptr<OrvHTTPEngine> weak = weak_from_this();
    transfer->addErrorHandler([weak, caller, call, again, signedWith = sessionKey_](
                                  const Request& failed, const HTTPError& why) {
        auto engine = weak.lock();
        // Only the first refusal is worth a renewal: a call refused with a fresh key would be
        // refused for ever.
        const bool refused = why.code == 401 || why.code == 403;
        // The caller is left unfinished here, since a second transfer or the end of the renewal
        // will finish it. Finishing it now as well would tell it twice.
        if (refused && !again && engine) return engine->sendAfterRenewal(call, caller, signedWith);
        caller->finish(responseOf(*failed), why);
    });
    // The caller's request stands for whichever transfer is under way.
    std::weak_ptr<OrvHTTPRequest> weakTransfer = transfer;
    caller->setCancelHook([weakTransfer] {
        if (auto running = weakTransfer.lock()) running->cancel();
    });
    networkEngine_->enqueue(transfer);
}

void OrvHTTPEngine::sendAfterRenewal(const GatewayCallPtr& call, const Request& caller,
                                     const Text& signedWith) {
    // The key may have changed while this call was under way. Say two calls go out with K1 and
    // both are refused: the first brings K2, and the second, refused later, finds K2 in the store
    // and is sent again without another renewal.
    if (store_->sessionKey() != signedWith) return transfer(call, caller, true);
    // Queued before the renewal is asked for, so the call is in the list whenever renewalEnded
    // runs. If a fetch is already in flight, updateSessionKey starts none and its end serves this
    // call too.
    waitingForKey_.push_back({call, caller});
    updateSessionKey();
}

// Called at the end of each renewal. A true value means the fetch was answered, not that a new key
// was stored: setSessionKey may have kept the old one. The calls then go out under whatever key
// the store holds, and a further refusal is final.
void OrvHTTPEngine::renewalEnded(bool renewed) {
    // The list is taken out first, because finishing a caller runs its handlers, and those may
    // start calls that queue here again. Such calls wait for the next renewal and do not disturb
    // this loop. The clear gives the moved-from vector a definite empty state.
    auto waiting = std::move(waitingForKey_);
    waitingForKey_.clear();
    for (const auto& [call, caller] : waiting) {
        // While a call waits, no transfer is running for its cancel hook to stop, so cancellation
        // is checked here before sending.
        if (caller->isCancelled()) continue;
        if (renewed) {
            transfer(call, caller, true);
        } else {
            caller->finish({}, HTTPError::transport(platform::net::HTTPErrorCode::Unknown));
        }
    }
}

OrvHTTPEngine::Request OrvHTTPEngine::requestWithDestinationTarget(
    const std::string& target, const std::string& service, const nlohmann::json& payload,
    RequestCompletionBlock completion, ErrorBlock error) {
    // The call does not wait for this renewal: it goes out at once with the key now stored, and
    // the retry covers a refusal.
    if (store_->shouldUpdateSessionKey()) updateSessionKey();

    auto call = std::make_shared<GatewayCall>();
    call->target = target;
    call->service = service;
    call->payload = payload;
    // Dumped once and reused for both attempts, so a resend changes the key and the sign but not
    // the body.
    call->payloadText = platform::Json::dump(payload);
    // The caller's request is never sent itself: it hears the end of the transfer that answers
    // for it, the first one or the one sent again with a renewed key.
    auto caller = gatewayOperation(*call);
    if (completion) {
        caller->addCompletionHandler([completion = std::move(completion)](const Request& done) {
            completion(done, makeModel<OrvData>(replyOf(*done)));
        });
    }
    if (error) {
        caller->addErrorHandler(
            [error = std::move(error)](const Request& failed, const HTTPError&) {
                // Whatever the transport failure was, the caller gets the same code and message;
                // the HTTP status can still be read from the request.
                OrvRequestError lost;
                lost.setMessageCode(kNetworkErrorCode);
                lost.setMessage(kNetworkErrorMessage);
                error(failed, lost);
            });
    }
    // Comes after the caller's handlers are attached, as the transfer may finish the caller at any
    // time from here on.
    transfer(call, caller, false);
    return caller;
}

OrvHTTPEngine::Request OrvHTTPEngine::requestWithDestinationTarget_cooked(
    const std::string& target, const std::string& service, const nlohmann::json& payload,
    CookedCompletionBlock completion, ErrorBlock error) {
    // Both blocks are copied, not moved, because error is also passed on below for transport
    // failures. A call thus reports through error either when the transfer fails or when the
    // envelope's code is not the success code.
    auto decide = [completion, error](const Request& done, const std::shared_ptr<OrvData>& data) {
        const std::int64_t code = messageCodeOf(*data);
        if (code == kSuccessCode) {
            if (completion) completion(done, data->body());
        } else if (error) {
            // Without an error block, a call refused by its envelope ends silently, and completion
            // is not run.
            error(done, envelopeError(code, *data));
        }
    };
    return requestWithDestinationTarget(target, service, payload, std::move(decide), error);
}
