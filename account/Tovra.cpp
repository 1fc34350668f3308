/*
 * Sets the account module up and starts its logins, its pre-retrieval of a mobile access code and
 * its signed or plain requests. initWithSelfKey fills the module-wide data and marks the module
 * initialised; the operations that test this mark answer with an error until then. A login goes to
 * the installed login service if there is one, else through convertConfigMode into the module's
 * own chain. Errors that point to a wrong clock lead to renewFrom, which takes the time from the
 * error or asks the server. The installed service and the module-wide data are shared by the whole
 * process.
 */
#include "account/Tovra.h"

#include "account/LoginConfigMode.h"
#include "account/chain/TovraModuleGetJsonDate.h"
#include "account/chain/TovraUploadLoginLog.h"
#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraKeyChainStoreManager.h"
#include "account/core/TovraSDKgetDomailListResponseModel.h"
#include "account/core/TovraSettings.h"
#include "account/core/TovraUtil.h"
#include "account/crypto/TovraCryptoBridge.h"
#include "account/crypto/TovraEncryptorXXTEA.h"
#include "account/crypto/TovraMD5Manager.h"
#include "account/package/TovraMD5Check.h"
#include "account/package/TovraModuleUpgradeHTMLSource.h"
#include "account/pages/TovraScriptText.h"
#include "account/request/TovraRequestParamProcess.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/ui/Device.h"
#include "platform/web/ScriptContext.h"
#include "platform/web/WebView.h"

namespace {

// Returns a reference to the one shared slot, so setLoginService can assign through it. The
// static's initialiser runs once, which also registers the reset once. The slot is never deleted,
// so the reset can reach it for as long as the process runs; it empties the slot but keeps it
// usable.
std::shared_ptr<TovraLoginService>& loginService() {
    static std::shared_ptr<TovraLoginService>* service = [] {
        platform::SharedInstances::registerReset("Tovra", [] { service->reset(); });
        return new std::shared_ptr<TovraLoginService>;
    }();
    return *service;
}

std::shared_ptr<TovraGlobalDataManager> data() {
    return TovraGlobalDataManager::sharedAppKey();
}

TovraError notInitialised() {
    return TovraUtil::createError("请先调用SDK初始化接口", Tovra::kCannotStartLogin);
}

std::string userAgent() {
    auto& defaults = platform::UserDefaults::standard();
    // A stored string wins over a new one, so the system version in it stays that of the run that
    // first made it.
    if (auto stored = defaults.stringForKey(Tovra::kUserAgentKey)) return *stored;
    const auto agent = "Mozilla/5.0 (iPhone; CPU iPhone OS " +
                       platform::Device::currentDevice().systemVersion() +
                       " like Mac OS X) AppleWebKit/603.2.2 (KHTML, like Gecko) Mobile/14F5075a";
    defaults.setString(agent, Tovra::kUserAgentKey);
    defaults.synchronize();
    return agent;
}

// The callback on the main loop, whatever thread answers.
template <typename Callback>
Callback onMain(Callback callback) {
    return [callback](const auto& value) {
        // The value is copied into the posted task, since the reference the answering thread
        // passed may be gone by the time the main loop runs it.
        platform::RunLoop::main().post([callback, value] { callback(value); });
    };
}

// Takes the service time from the error where it can, which saves a request. The stamp is wrapped
// as {"result": stamp} because resultCode reads its number from that member. An unreadable stamp
// leaves the time as it was and starts no request; only a missing one does.
void renewFrom(const TovraError& error) {
    auto stamp = error.userInfo.find("timeStamp");
    if (stamp == error.userInfo.end()) return Tovra::getServerTimeStampValue();
    const auto ms = TovraUtil::resultCode(nlohmann::json{{"result", *stamp}});
    if (ms != TovraUtil::kUnreadableResult) TovraUtil::setTimeStamp(ms);
}

}  // namespace

void Tovra::initWithSelfKey(const std::string& selfKey, const std::string& appSecret,
                            const std::string& appName) {
    auto module = data();
    module->setAppSecret(appSecret);
    module->setAppKey(selfKey);
    module->setAppName(appName);
    module->setUserAgent(userAgent());
    TovraUtil::setRandomUUID(TovraKeyChainStoreManager::randomUUIDString());
    module->setFakeUUID(TovraKeyChainStoreManager::getFakeUUID());
    module->setServerVersion("v1.1");
    module->setSdkVersion("v3.3.1");
    TovraModuleUpgradeHTMLSource::deleteOldVersion();
    TovraModuleUpgradeHTMLSource::executeUpdate();
    platform::WorkQueue::global().async([] { (void)TovraMD5Check::baseHtmlFileMd5Check(); });
    // Works before the module is marked initialised, because getDomailList does not test the mark.
    // Both callbacks are empty: the set-up does not wait for the list, and a failed refresh does
    // not stop it.
    getDomailList([](const nlohmann::json&) {}, [](const TovraError&) {});
    // Stays last, so that on the first set-up no checked operation gets through before the keys,
    // the user agent and the UUIDs are in place.
    TovraCryptoBridge::markInitialised();
}

void Tovra::login(const std::shared_ptr<LoginConfigMode>& config,
                  const std::shared_ptr<platform::ViewController>& controller,
                  TovraLoginService::Success success, TovraLoginService::Failure failure) {
    if (!TovraCryptoBridge::isInitialised()) {
        if (failure) failure(notInitialised());
        return;
    }
    if (!config) {
        if (failure) failure(TovraUtil::createError("无法启动登录", kCannotStartLogin));
        return;
    }
    // Copies the shared pointer, so the service lives through the call even if it is replaced or
    // reset meanwhile. It receives the caller's configuration as given, with a login way such as
    // "zm|dm"; only the module's own chain gets the converted "1|2". The callbacks are moved here,
    // which is why this branch has to return.
    if (auto service = loginService()) {
        service->login(*config, controller, std::move(success), std::move(failure));
        return;
    }
    TovraUploadLoginLog::login(
        convertConfigMode(config), controller,
        [success](const nlohmann::ordered_json& result) {
            if (success) success(result);
        },
        [failure](const TovraError& error) {
            if (failure) failure(error);
        });
}

// An installed login service is not asked here; the mini window always uses the module's own
// chain. A null configuration is not refused either: convertConfigMode returns null for it and
// that is passed on.
void Tovra::MINILogin(const std::shared_ptr<LoginConfigMode>& config,
                      const std::shared_ptr<platform::ViewController>& controller,
                      TovraLoginService::Success success, TovraLoginService::Failure failure) {
    TovraUploadLoginLog::MINIAuthorizeLogin(
        convertConfigMode(config), controller,
        [success](const nlohmann::ordered_json& result) {
            if (success) success(result);
        },
        [failure](const TovraError& error) {
            if (failure) failure(error);
        });
}

void Tovra::authWithCustomWebAddress(const std::string& address,
                                     const std::shared_ptr<platform::WebView>& webView,
                                     Success success, Failure failure) {
    // The failure callback is called without a test, so it must not be empty. Later outcomes go to
    // the page instead of to either callback.
    if (!TovraCryptoBridge::isInitialised()) return failure(notInitialised());
    const auto page = webView && webView->request() ? webView->request()->URL : std::string();
    // The request must not keep the web view alive. If the view or its script context is gone when
    // the answer arrives, the answer is dropped.
    std::weak_ptr<platform::WebView> weak = webView;
    const auto send = [weak](const nlohmann::json& answer) {
        auto view = weak.lock();
        if (auto context = view ? view->javaScriptContext() : nullptr)
            TovraJSMethodCallBackbridgePreGetMobile(TovraUtil::dictionaryToJson(answer), context);
    };
    if (!TovraSDKgetDomailListResponseModel::isTrustPageHost(page) &&
        !TovraSDKgetDomailListResponseModel::isTrustGetMobileHost(address)) {
        platform::RunLoop::main().post([send] { send({{"result", "-2"}}); });
        return;
    }
    TovraUploadLoginLog::requestNetWithURLStr(
        address, {},
        [send](const nlohmann::json& answer) {
            platform::RunLoop::main().post([send, answer] { send(answer); });
        },
        [send](const TovraError&) {
            platform::RunLoop::main().post([send] { send({{"result", "-1"}}); });
        });
}

void Tovra::TovraJSMethodCallBackbridgePreGetMobile(
    const std::string& json, const std::shared_ptr<platform::ScriptContext>& context) {
    if (!context) return;
    // The script is built now and travels with the task as a copy, while the context is held
    // weakly, so a context released before the task runs is simply skipped.
    const auto script = TovraScriptText::call("callBackbridgePreGetMobile", json);
    std::weak_ptr<platform::ScriptContext> weak = context;
    // Evaluated on the main loop; from there, at once.
    platform::RunLoop::main().post([weak, script] {
        if (auto live = weak.lock()) live->evaluateScript(script);
    });
}

void Tovra::getMobileAccessCode(const std::string& mode, Success success, Failure failure) {
    if (!TovraCryptoBridge::isInitialised()) return failure(notInitialised());
    TovraUploadLoginLog::preGetMobileAccessCode(mode, std::move(success),
                                                [failure](const TovraError& error) {
                                                    // The time is renewed, or its request started,
                                                    // before the caller hears of the error. The caller's
                                                    // failure callback must not be empty, as it is
                                                    // called untested.
                                                    processTimeStamp(error);
                                                    failure(error);
                                                });
}

void Tovra::requestWithBaseURL(const std::string& url, const TovraParams& params,
                               const std::string& method, Success success, Failure failure) {
    // Unlike getMobileAccessCode, this passes errors on without a time fix; a caller who wants one
    // calls processTimeStamp or processTimeStamp2 itself.
    if (!TovraCryptoBridge::isInitialised()) return failure(notInitialised());
    TovraModuleGetJsonDate::requestWithBaseURL(url, params, method, std::move(success),
                                               std::move(failure));
}

void Tovra::getDomailList(Success success, Failure failure) {
    // The callbacks are wrapped before the work is queued, so whatever thread the chain answers
    // on, the caller's code runs on the main loop.
    platform::WorkQueue::global().async(
        [success = onMain(std::move(success)), failure = onMain(std::move(failure))] {
            TovraUploadLoginLog::getDomailList(success, failure);
        });
}

void Tovra::canGetMobile(Success success, Failure failure) {
    platform::WorkQueue::global().async(
        [success = onMain(std::move(success)), failure = onMain(std::move(failure))] {
            TovraUploadLoginLog::canGetMobile(success, failure);
        });
}

// An empty optional or another code does nothing, so each error can be passed in without sorting
// it first.
void Tovra::processTimeStamp(const std::optional<TovraError>& error) {
    if (error && (error->code == -30001 || error->code == -10009)) renewFrom(*error);
}

void Tovra::processTimeStamp2(const std::optional<TovraError>& error) {
    if (error && error->code == -9999) renewFrom(*error);
}

// The time arrives as text in "msg". A missing, non-string, empty or unreadable one leaves the
// current time in use. A failure is ignored and not sent through processTimeStamp, so a failing
// time request cannot set off another.
void Tovra::getServerTimeStampValue() {
    TovraModuleGetJsonDate::requestWithBaseURL(
        TovraSettings::openApiAddress() + "/openapi/special/getTimeStamp.do", {}, "POST",
        [](const nlohmann::json& answer) {
            auto msg = answer.find("msg");
            if (msg == answer.end() || !msg->is_string() || msg->get<std::string>().empty()) return;
            const auto ms = TovraUtil::resultCode(nlohmann::json{{"result", *msg}});
            if (ms != TovraUtil::kUnreadableResult) TovraUtil::setTimeStamp(ms);
        },
        [](const TovraError&) {});
}

std::string Tovra::getCurrentDeviceId() {
    return TovraMD5Manager::md5String(TovraKeyChainStoreManager::getUniqueCode());
}

// The two arguments change places on the way: the text comes first here, the key comes first in
// hmacSha1WithKey.
std::string Tovra::getInnerSign(const std::optional<std::string>& text,
                                const std::optional<std::string>& secret) {
    return TovraUtil::hmacSha1WithKey(secret, text);
}

// The parameters are first joined into one string and then encrypted as a whole, so the receiver
// has to decrypt before it can split them.
std::string Tovra::getInnerParas(const TovraParams& params, const std::string& secret) {
    return TovraEncryptorXXTEA::XXTEAEncryptStr(TovraRequestParamProcess::pairString(params),
                                                secret);
}

std::string Tovra::getSDKVersion() {
    return data()->sdkVersion();
}

void Tovra::clearCache() {
    TovraUtil::clearCache();
}

std::string Tovra::selfKey() {
    return data()->appKey();
}

std::string Tovra::appName() {
    return data()->appName();
}

bool Tovra::hasAppSecret() {
    return !data()->appSecret().empty();
}

// A null service empties the slot, and login falls back to the module's own chain.
void Tovra::setLoginService(std::shared_ptr<TovraLoginService> service) {
    loginService() = std::move(service);
}
