/*
 * Sends the verify and bind requests for WeChat, QQ and Weibo through one shared path. Each method
 * wraps its manager call in a lambda that still lacks a callback; moduleThirdSDKLoginInBackground
 * builds that callback from completion and fail, then runs the lambda with it on the global queue.
 * Nothing is stored between a verify and a bind, so the caller passes the token again.
 */
#include "account/modules/TovraModuleThirdSDKLogin.h"

#include "account/chain/TovraResponseLog.h"
#include "account/request/TovraRequestManager.h"
#include "platform/foundation/WorkQueue.h"

namespace {

using Manager = TovraRequestManager;

// The request goes out from a background queue with the outcome-then-log callback.
template <typename Send>
void moduleThirdSDKLoginInBackground(Send send, TovraChainCallbacks::Success completion,
                                     TovraChainCallbacks::Failure fail) {
    // The callback is built while the closure is made, on the calling thread. The closure is not
    // mutable, so send is const inside it and must be callable that way.
    platform::WorkQueue::global().async(
        [send = std::move(send), block = TovraResponseLog::outcomeThenLog(
                                     std::move(completion), std::move(fail))] { send(block); });
}

}  // namespace

void TovraModuleThirdSDKLogin::weChatTokenVerify(const std::string& token,
                                                 const std::string& openId,
                                                 const std::string& appId, Completion completion,
                                                 Fail fail) {
    // Capturing with [=] copies the strings behind the reference parameters, so they outlive the
    // caller's. It takes only names used in the body, which leaves completion and fail free to be
    // moved in the same call.
    moduleThirdSDKLoginInBackground(
        [=](auto block) { Manager::weChatTokenVerify(token, openId, appId, block); },
        std::move(completion), std::move(fail));
}

void TovraModuleThirdSDKLogin::weChatCodeVerify(const std::string& code, const std::string& appId,
                                                Completion completion, Fail fail) {
    // This path starts from a code and the app id, with no token or open id.
    moduleThirdSDKLoginInBackground(
        [=](auto block) { Manager::weChatCodeVerify(code, appId, block); }, std::move(completion),
        std::move(fail));
}

void TovraModuleThirdSDKLogin::weChatBindAcc(const std::string& token, const std::string& openId,
                                             const std::string& appId, const std::string& mobile,
                                             const std::string& dynamicCheck, Completion completion,
                                             Fail fail) {
    // Five strings go on in a fixed order that the compiler cannot check, so keep the lambda's
    // list and the manager's in step.
    moduleThirdSDKLoginInBackground(
        [=](auto block) {
            Manager::weChatBindAcc(token, openId, appId, mobile, dynamicCheck, block);
        },
        std::move(completion), std::move(fail));
}

void TovraModuleThirdSDKLogin::qqTokenVerify(const std::string& token, Completion completion,
                                             Fail fail) {
    moduleThirdSDKLoginInBackground([=](auto block) { Manager::qqTokenVerify(token, block); },
                                    std::move(completion), std::move(fail));
}

void TovraModuleThirdSDKLogin::qqBindAcc(const std::string& token, const std::string& mobile,
                                         const std::string& dynamicCheck, Completion completion,
                                         Fail fail) {
    // The QQ and Weibo calls pass neither an open id nor an app id, unlike the WeChat binding.
    moduleThirdSDKLoginInBackground(
        [=](auto block) { Manager::qqBindAcc(token, mobile, dynamicCheck, block); },
        std::move(completion), std::move(fail));
}

void TovraModuleThirdSDKLogin::weiboTokenVerify(const std::string& token, Completion completion,
                                                Fail fail) {
    moduleThirdSDKLoginInBackground([=](auto block) { Manager::weiboTokenVerify(token, block); },
                                    std::move(completion), std::move(fail));
}

void TovraModuleThirdSDKLogin::weiboBindAcc(const std::string& token, const std::string& mobile,
                                            const std::string& dynamicCheck, Completion completion,
                                            Fail fail) {
    // Follows the same path as qqBindAcc with the same three values; only the manager call
    // differs.
    moduleThirdSDKLoginInBackground(
        [=](auto block) { Manager::weiboBindAcc(token, mobile, dynamicCheck, block); },
        std::move(completion), std::move(fail));
}
