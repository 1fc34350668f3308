#include "account/Tovra.h"

#include "account/LoginConfigMode.h"
#include "account/core/TovraUtil.h"
#include "platform/foundation/SharedInstances.h"

namespace {

// The module's global data: one per process, dropped with the other shared instances.
struct TovraGlobals {
    std::string selfKey;
    std::string appSecret;
    std::string appName;
    std::shared_ptr<TovraLoginService> service;
};

TovraGlobals& globals() {
    static TovraGlobals* data = [] {
        platform::SharedInstances::registerReset("Tovra", [] { *data = TovraGlobals{}; });
        return new TovraGlobals;
    }();
    return *data;
}

}  // namespace

void Tovra::initWithSelfKey(const std::string& selfKey, const std::string& appSecret,
                            const std::string& appName) {
    auto& data = globals();
    data.selfKey = selfKey;
    data.appSecret = appSecret;
    data.appName = appName;
}

void Tovra::login(const std::shared_ptr<LoginConfigMode>& config,
                  const std::shared_ptr<platform::ViewController>& controller,
                  TovraLoginService::Success success, TovraLoginService::Failure failure) {
    auto service = globals().service;
    if (!service || !config) {
        if (failure) failure(TovraUtil::createError("无法启动登录", kCannotStartLogin));
        return;
    }
    service->login(*config, controller, std::move(success), std::move(failure));
}

const std::string& Tovra::selfKey() {
    return globals().selfKey;
}

const std::string& Tovra::appName() {
    return globals().appName;
}

bool Tovra::hasAppSecret() {
    return !globals().appSecret.empty();
}

void Tovra::setLoginService(std::shared_ptr<TovraLoginService> service) {
    globals().service = std::move(service);
}
