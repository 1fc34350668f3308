/*
 * Forwards the QR login, my page, device and outside-account operations to their module classes,
 * all through one gate. checked turns the call away before initialisation; otherwise it builds a
 * failure callback that runs the chosen time fix and hands it to the operation, while orNothing
 * stands in for a missing success callback. The module classes therefore get two callable
 * callbacks whatever the caller passed. Each operation has to name its time fix, since the two
 * react to different error codes.
 */
#include "account/Tovra.h"
#include "account/core/TovraUtil.h"
#include "account/crypto/TovraCryptoBridge.h"
#include "account/modules/TovraModuleMyPage.h"
#include "account/modules/TovraModuleQRLogin.h"
#include "account/modules/TovraModuleSecondVerify.h"
#include "account/modules/TovraModuleThirdSDKLogin.h"

namespace {

using Failure = Tovra::Failure;
using TimeFix = void (*)(const std::optional<TovraError>&);

// Runs the operation with a failure callback that applies the time fix first; before
// initialisation only the failure, at once, with nothing sent.
template <typename Operation>
void checked(const Failure& failure, TimeFix fix, Operation operation) {
    // Tested once, when the operation is called and not when its answer comes. The error has the
    // same code and text as notInitialised in Tovra.cpp, so the two need to change together.
    if (!TovraCryptoBridge::isInitialised()) {
        if (failure)
            failure(TovraUtil::createError("请先调用SDK初始化接口", Tovra::kCannotStartLogin));
        return;
    }
    // Captures copies, because the answer may come after checked has returned. The wrapper is
    // callable even when the caller gave no failure callback, so the time fix still runs then.
    operation([failure, fix](const TovraError& error) {
        // Comes before the caller's callback, so that a retry made from inside that callback finds
        // the renewal already applied or at least requested.
        fix(error);
        if (failure) failure(error);
    });
}

template <typename Callback>
Callback orNothing(Callback callback) {
    if (callback) return callback;
    return [](const auto&) {};
}

}  // namespace

void Tovra::loadUuid(const std::string& uuid, const std::string& token,
                     const std::shared_ptr<platform::ViewController>& controller, Success success,
                     Failure failure) {
    // Capturing by reference works because checked runs this lambda before it returns, while the
    // parameters still exist. Do not keep the lambda for later. The same holds for the operations
    // below.
    checked(failure, processTimeStamp, [&](Failure fixed) {
        TovraModuleQRLogin::loadUrlStr(uuid, token, controller, orNothing(success), fixed);
    });
}

void Tovra::openMyPage(const std::string& accessToken,
                       const std::shared_ptr<platform::ViewController>& controller, Success success,
                       Failure failure) {
    checked(failure, processTimeStamp2, [&](Failure fixed) {
        TovraModuleMyPage::openMyPage(accessToken, controller, orNothing(success), fixed);
    });
}

void Tovra::getMyPageCookie(const std::string& accessToken, Success success, Failure failure) {
    checked(failure, processTimeStamp2, [&](Failure fixed) {
        TovraModuleMyPage::getMypageCookie(accessToken, orNothing(success), fixed);
    });
}

void Tovra::setDeviceSwitch(bool on, const std::string& token, Success success, Failure failure) {
    checked(failure, processTimeStamp, [&](Failure fixed) {
        TovraModuleSecondVerify::setDeviceSwitch(on, token, orNothing(success), fixed);
    });
}

// An error of -9999 here goes through processTimeStamp, which acts on -30001 and -10009 only, so
// it reaches the caller without a time renewal.
void Tovra::getDeviceSwitchStatus(const std::string& token, Success success, Failure failure) {
    checked(failure, processTimeStamp, [&](Failure fixed) {
        TovraModuleSecondVerify::getDeviceSwitchStatus(token, orNothing(success), fixed);
    });
}

void Tovra::removeDeviceInfo(const std::string& deviceId, const std::string& token, Success success,
                             Failure failure) {
    checked(failure, processTimeStamp, [&](Failure fixed) {
        TovraModuleSecondVerify::removeDeviceInfo(deviceId, token, orNothing(success), fixed);
    });
}

void Tovra::removeDevicesInfo(const std::string& token, Success success, Failure failure) {
    checked(failure, processTimeStamp, [&](Failure fixed) {
        TovraModuleSecondVerify::removeDevicesInfo(token, orNothing(success), fixed);
    });
}

void Tovra::getUserDevicesInfo(const std::string& token, Success success, Failure failure) {
    checked(failure, processTimeStamp, [&](Failure fixed) {
        TovraModuleSecondVerify::getUserDevicesInfo(token, orNothing(success), fixed);
    });
}

// The outside-account calls use processTimeStamp2, so here it is -9999 that renews the time, and
// -30001 passes without effect.
void Tovra::weChatTokenVerify(const std::string& token, const std::string& openId,
                              const std::string& appId, Success completion, Failure fail) {
    checked(fail, processTimeStamp2, [&](Failure fixed) {
        TovraModuleThirdSDKLogin::weChatTokenVerify(token, openId, appId, orNothing(completion),
                                                    fixed);
    });
}

void Tovra::weChatCodeVerify(const std::string& code, const std::string& appId, Success completion,
                             Failure fail) {
    checked(fail, processTimeStamp2, [&](Failure fixed) {
        TovraModuleThirdSDKLogin::weChatCodeVerify(code, appId, orNothing(completion), fixed);
    });
}

void Tovra::weChatBindAcc(const std::string& token, const std::string& openId,
                          const std::string& appId, const std::string& mobile,
                          const std::string& dynamicCheck, Success completion, Failure fail) {
    checked(fail, processTimeStamp2, [&](Failure fixed) {
        TovraModuleThirdSDKLogin::weChatBindAcc(token, openId, appId, mobile, dynamicCheck,
                                                orNothing(completion), fixed);
    });
}

void Tovra::qqTokenVerify(const std::string& token, Success completion, Failure fail) {
    checked(fail, processTimeStamp2, [&](Failure fixed) {
        TovraModuleThirdSDKLogin::qqTokenVerify(token, orNothing(completion), fixed);
    });
}

void Tovra::qqBindAcc(const std::string& token, const std::string& mobile,
                      const std::string& dynamicCheck, Success completion, Failure fail) {
    checked(fail, processTimeStamp2, [&](Failure fixed) {
        TovraModuleThirdSDKLogin::qqBindAcc(token, mobile, dynamicCheck, orNothing(completion),
                                            fixed);
    });
}

void Tovra::weiboTokenVerify(const std::string& token, Success completion, Failure fail) {
    checked(fail, processTimeStamp2, [&](Failure fixed) {
        TovraModuleThirdSDKLogin::weiboTokenVerify(token, orNothing(completion), fixed);
    });
}

void Tovra::weiboBindAcc(const std::string& token, const std::string& mobile,
                         const std::string& dynamicCheck, Success completion, Failure fail) {
    checked(fail, processTimeStamp2, [&](Failure fixed) {
        TovraModuleThirdSDKLogin::weiboBindAcc(token, mobile, dynamicCheck, orNothing(completion),
                                               fixed);
    });
}
