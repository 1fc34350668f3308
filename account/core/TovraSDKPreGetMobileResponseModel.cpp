/*
 * Turns a pre-get-mobile answer into fields and into a dictionary of texts. The constructor does
 * all the work in one pass: it reads the outer object, decrypts its "data" and takes the access
 * code and its lifetime from the result. Nothing changes afterwards, so the getters and
 * getAccessCodeDic() show the state of that moment.
 */
#include "account/core/TovraSDKPreGetMobileResponseModel.h"

#include "account/core/TovraTimeStamp.h"
#include "account/core/TovraUtil.h"
#include "account/crypto/TovraCryptoBridge.h"

namespace {

using Json = nlohmann::json;

// A text, or a number's text; nothing for anything else.
std::optional<std::string> textOf(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
    if (it->is_number()) return it->dump();
    return std::nullopt;
}

// Seconds the access code lasts; a count beyond the latest time is unreadable, as a word is.
std::int64_t secondsOf(const std::optional<std::string>& text) {
    if (!text) return 0;
    const auto code = TovraUtil::resultCode(Json{{"result", *text}});
    if (code == TovraUtil::kUnreadableResult) return 0;
    // The upper bound keeps the constructor's step to milliseconds, and the sum with the save
    // time, inside 64 bits.
    return TovraTimeStamp::isPlausibleTime(code) &&
                   code <= TovraTimeStamp::kLatestMilliseconds / 1000
               ? code
               : 0;
}

}  // namespace

TovraSDKPreGetMobileResponseModel::TovraSDKPreGetMobileResponseModel(const Json& answer) {
    if (!answer.is_object()) return;
    msg_ = textOf(answer, "msg");
    result_ = textOf(answer, "result");
    auto data = textOf(answer, "data");
    if (!data) {
        // Without "data" these become empty texts rather than none, so getAccessCodeDic() gives ""
        // for lifetime and operator instead of its fallbacks "0" and "UN".
        accessCode_ = expiredTime_ = operatorType_ = fuzzyNum_ = "";
        return;
    }
    data_ = *data;
    auto decoded = TovraUtil::getDictionary(TovraCryptoBridge::decryptPreGetMobileAnswer(*data));
    // Returning here leaves the access-code fields as none and the times at 0, while data() still
    // holds the undecrypted text.
    if (!decoded || !decoded->is_object() || decoded->size() <= 2) return;
    accessCode_ = textOf(*decoded, "accessCode");
    expiredTime_ = textOf(*decoded, "expiredTime");
    operatorType_ = textOf(*decoded, "operatorType");
    fuzzyNum_ = textOf(*decoded, "number");
    if (expiredTime_) {
        saveTime_ = TovraTimeStamp::nowMilliseconds();
        expiry_ = secondsOf(expiredTime_);
        // An expiredTime of "3600" puts this 3,600,000 ms after saveTime_; an unreadable one
        // counts as 0 seconds, so both times are equal.
        invalidTime_ = saveTime_ + expiry_ * 1000;
    }
}

TovraSDKPreGetMobileResponseModel::Json TovraSDKPreGetMobileResponseModel::getAccessCodeDic()
    const {
    return {{"accessCode", accessCode_.value_or("")},
            {"accessCodeCreateTime", std::to_string(saveTime_)},
            {"accessCodeVaildTime", expiredTime_.value_or("0")},
            {"encryptMobile", fuzzyNum_.value_or("")},
            {"accessOperator", operatorType_.value_or("UN")}};
}

std::string TovraSDKPreGetMobileResponseModel::getAccessCodeData() const {
    return TovraUtil::dictionaryToJson(getAccessCodeDic());
}

TovraSDKPreGetMobileResponseModel::Json TovraSDKPreGetMobileResponseModel::emptyAccessCodeDic() {
    return {{"accessCode", ""},    {"accessCodeCreateTime", ""}, {"accessCodeVaildTime", "0"},
            {"encryptMobile", ""}, {"accessOperator", "0"},      {"getMobileResult", "0"}};
}
