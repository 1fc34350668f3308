/*
 * Sets up the shared gateway client and carries the calls that the service wrappers are built on.
 * A wrapper's call goes from callService to requestWithDestinationTarget and on to engine_; on the
 * way back the operation and body are stripped, leaving the page a payload or an error. engine_
 * must be set, by init() or setEngine(), before any request is made. sharedEngine() takes care of
 * that for its callers.
 */
#include "app/gateway/KibHTTPEngine.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/TextReading.h"

std::shared_ptr<KibHTTPEngine> KibHTTPEngine::sharedEngine() {
    static std::shared_ptr<KibHTTPEngine> instance;
    // The static flag makes the reset hook register once, however often the engine is dropped and
    // rebuilt. After a reset the next call makes a new engine, while pages still holding the old
    // pointer keep that one alive.
    static const bool registered = [] {
        platform::SharedInstances::registerReset("KibHTTPEngine", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    if (!instance) {
        instance = std::make_shared<KibHTTPEngine>();
        instance->init();
    }
    return instance;
}

// Leaves engine_ null; an engine made directly needs init() or setEngine() before use.
KibHTTPEngine::KibHTTPEngine() = default;

void KibHTTPEngine::init() {
    const auto& settings = platform::Settings::shared();
    engine_ = OrvHTTPEngine::sharedEngine();
    // kAppTarget stands in as the application id when the setting is missing. The path starts with
    // a slash, so the address setting should not end in one.
    engine_->setAppKey(settings.string("gateway.appKey"),
                       settings.string("gateway.appId", kAppTarget),
                       settings.string("gateway.address") + kGatewayPath, std::nullopt);
}

KibHTTPEngine::Request KibHTTPEngine::reportLater(ErrorBlock error, OrvRequestError why) {
    if (error) {
        // Both values are moved into the posted block because the caller's copies are gone by the
        // time it runs.
        platform::RunLoop::main().post(
            [error = std::move(error), why = std::move(why)] { error(why); });
    }
    return nullptr;
}

std::string KibHTTPEngine::resourceProxyAddress() {
    return platform::Settings::shared().string("resourceProxy.address");
}

std::optional<std::string> KibHTTPEngine::imageUrlWithResourceId(const std::string& resourceId,
                                                                 const std::string& resolution) {
    // "640x480" is cut at index 3 into "640" and "480". Without a lowercase "x" the whole text is
    // the width and the height text is empty.
    const auto cross = resolution.find('x');
    const std::string widthText = resolution.substr(0, cross);
    const std::string heightText = cross == std::string::npos ? "" : resolution.substr(cross + 1);
    return engine_->imageUrlWithResourceId(resourceId,
                                           platform::TextReading::doubleValue(widthText),
                                           platform::TextReading::doubleValue(heightText),
                                           resourceProxyAddress() + "/home", std::nullopt);
}

void KibHTTPEngine::updateSessionKey() {
    engine_->getSessionKeyWithCompletionBlock(
        [](const Request&, const std::string&) {},
        [](const Request&, const OrvRequestError&) { KIB_LOG_INFO("Get session key failed"); });
}

void KibHTTPEngine::autoUpgrade() {
    engine_->autoUpdateWithAPPId(kAppTarget);
}

KibHTTPEngine::Request KibHTTPEngine::requestWithDestinationTarget(const std::string& target,
                                                                   const std::string& service,
                                                                   const nlohmann::json& payload,
                                                                   Completion<Payload> completion,
                                                                   ErrorBlock error) {
    return engine_->requestWithDestinationTarget_cooked(
        target, service, payload,
        [completion = std::move(completion)](const Request&,
                                             const std::shared_ptr<OrvDataBody>& body) {
            if (!completion) return;
            // A missing body and a body without a payload look the same to the page. The check
            // above is needed because calling an empty std::function throws.
            completion(body ? body->payload() : std::nullopt);
        },
        [error = std::move(error)](const Request&, const OrvRequestError& why) {
            if (error) error(why);
        });
}

KibHTTPEngine::Request KibHTTPEngine::callService(const KibServiceCall& call,
                                                  Completion<Payload> answered, ErrorBlock error) {
    return requestWithDestinationTarget(
        call.target, call.service, call.payload, std::move(answered),
        [call, error = std::move(error)](const OrvRequestError& why) {
            call.logFailure(why);
            if (error) error(why);
        });
}

KibHTTPEngine::Request KibHTTPEngine::requestServerMaintenanceStatusWithDestinationTarget(
    const std::optional<std::string>& target, Completion<Payload> completion, ErrorBlock error) {
    const std::string key = target.value_or(kAppTarget);
    const std::string url =
        platform::Settings::shared().string("mobileSite.address") + kMaintenancePath;
    return engine_->requestWithUrl(
        url, std::nullopt, "GET",
        [key, completion = std::move(completion)](const Request&, const nlohmann::json& reply) {
            if (!completion) return;
            const nlohmann::json* value = platform::Json::member(reply, key);
            // The value is copied out because the pointer leads into reply, which belongs to the
            // caller. With no target given, the member "60001" is looked up.
            completion(value ? Payload(*value) : std::nullopt);
        },
        [error = std::move(error)](const Request&, const OrvRequestError& why) {
            if (error) error(why);
        });
}
