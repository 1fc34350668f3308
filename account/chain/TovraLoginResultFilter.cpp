/*
 * Trims what a number retrieval reports before it goes further up the login chain. Each call goes
 * straight to TovraModuleLogin; for the two number retrievals the success callback is wrapped so
 * that the caller gets a copy with certain keys erased, while failures and the other two requests
 * pass through unchanged.
 */
#include "account/chain/TovraLoginResultFilter.h"

#include "account/chain/TovraModuleLogin.h"

nlohmann::json TovraLoginResultFilter::without(const nlohmann::json& answer,
                                               std::initializer_list<const char*> keys) {
    auto copy = answer;
    // An absent key is skipped, but erase by key throws on a non-object; the retrievals below
    // report only objects as success.
    for (const char* key : keys) copy.erase(key);
    return copy;
}

void TovraLoginResultFilter::preGetMobileAccessCode(const std::string& mode, Success success,
                                                    Failure failure) {
    TovraModuleLogin::preGetMobileAccessCode(
        mode,
        [success](const nlohmann::json& answer) {
            success(without(answer, {"number", "accessCodeCreateTime", "accessCodeVaildTime",
                                     "encryptMobile"}));
        },
        std::move(failure));
}

void TovraLoginResultFilter::canGetMobile(Success success, Failure failure) {
    TovraModuleLogin::canGetMobile(
        [success](const nlohmann::json& answer) {
            // Drops accessCode and expiredTime too, which the pre-retrieval above lets through, so
            // the caller learns that the check succeeded without getting the code.
            success(without(answer, {"accessCode", "expiredTime", "number", "accessCodeCreateTime",
                                     "accessCodeVaildTime", "encryptMobile"}));
        },
        std::move(failure));
}

void TovraLoginResultFilter::requestNetWithURLStr(const std::string& url, const TovraParams& params,
                                                  Success success, Failure failure) {
    TovraModuleLogin::requestNetWithURLStr(url, params, std::move(success), std::move(failure));
}

void TovraLoginResultFilter::getDomailList(Success success, Failure failure) {
    TovraModuleLogin::getDomailList(std::move(success), std::move(failure));
}
