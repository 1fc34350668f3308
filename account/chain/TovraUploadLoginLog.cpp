/*
 * Adds login logging around two calls of the next layer, the mobile pre-retrieval and the network
 * request. Both go straight down to TovraLoginResultFilter; on the way back a wrapped callback
 * first queues a log entry and then hands the answer or error on unchanged. The entry is put
 * together and sent on a background queue, so the caller's callback does not wait for it. The
 * other two calls defined here pass through without a log.
 */
#include "account/chain/TovraUploadLoginLog.h"

#include "account/chain/TovraLoginResultFilter.h"
#include "account/core/TovraUtil.h"
#include "account/request/TovraRequestManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WorkQueue.h"

namespace {

// A key that is absent or holds something other than text, such as a number, yields the fallback,
// so the typed get cannot throw.
std::string textOr(const nlohmann::json& info, const char* key, std::string fallback) {
    auto it = info.find(key);
    return it != info.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// The error reaches failure even when its userInfo is not an object and the log entry is therefore
// dropped.
TovraChainCallbacks::Failure logging(TovraChainCallbacks::Failure failure) {
    return [failure](const TovraError& error) {
        TovraUploadLoginLog::upLoadGatewayOption("preGetMobile.do", error.userInfo, error.code);
        failure(error);
    };
}

}  // namespace

// Reading also rewrites the stored way, so two calls in a row can differ: a stored "sms" returns
// "4" and is replaced by "4", which matches neither name and returns "1" the next time.
std::string TovraUploadLoginLog::takeLoginWayCode() {
    auto& defaults = platform::UserDefaults::standard();
    const auto way = defaults.stringForKey(kLoginWayKey).value_or("");
    const std::string code = way.empty() ? "2" : way == "account" ? "3" : way == "sms" ? "4" : "1";
    defaults.setString(code, kLoginWayKey);
    defaults.synchronize();
    return code;
}

void TovraUploadLoginLog::upLoadGatewayOption(const std::string& name, const nlohmann::json& info,
                                              std::int64_t code) {
    if (!info.is_object()) return;
    // The captures are copies because the block can run after the caller's arguments are gone.
    platform::WorkQueue::global().async([name, info, code] {
        const auto codeText = std::to_string(code);
        const auto message = textOr(info, "msg", "");
        TovraRequestManager::LoginLog log;
        log.fun = name;
        log.type = takeLoginWayCode();
        // One code and one message fill both the auth and the pre-retrieval fields, whatever the
        // outcome: code 0 puts "0" in both.
        log.isAuthResult = codeText;
        log.successMsg = message;
        log.tag = "preGetMobile.do";
        log.mobilePhone = textOr(info, "desenPhone", "");
        log.preGetMobileResult = codeText;
        log.preFailMsg = message;
        log.accessCode = textOr(info, "accessCode", "");
        log.bussinessType = "1";
        log.failMsg = message;
        log.operatorType = textOr(info, "operatorType", TovraUtil::newGetOperatorType());
        TovraRequestManager::uploadLogNew(log, [](auto&&...) {});
    });
}

void TovraUploadLoginLog::preGetMobileAccessCode(const std::string& mode, Success success,
                                                 Failure failure) {
    TovraLoginResultFilter::preGetMobileAccessCode(mode, std::move(success),
                                                   logging(std::move(failure)));
}

void TovraUploadLoginLog::requestNetWithURLStr(const std::string& url, const TovraParams& params,
                                               Success success, Failure failure) {
    TovraLoginResultFilter::requestNetWithURLStr(
        url, params,
        [success](const nlohmann::json& answer) {
            upLoadGatewayOption("preGetMobile.do", answer, 0);
            success(answer);
        },
        logging(std::move(failure)));
}

void TovraUploadLoginLog::getDomailList(Success success, Failure failure) {
    TovraLoginResultFilter::getDomailList(std::move(success), std::move(failure));
}

void TovraUploadLoginLog::canGetMobile(Success success, Failure failure) {
    TovraLoginResultFilter::canGetMobile(std::move(success), std::move(failure));
}
