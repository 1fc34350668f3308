#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// A decoded pre-get-mobile answer: the access code for the SIM's number and its expiry.
class TovraSDKPreGetMobileResponseModel {
  public:
    using Json = nlohmann::json;

    // Decrypts the answer's "data" through the secure parameter module; the access-code fields
    // are taken only when the decrypted object has more than two entries.
    explicit TovraSDKPreGetMobileResponseModel(const Json& answer);

    const std::string& data() const { return data_; }
    const std::optional<std::string>& msg() const { return msg_; }
    const std::optional<std::string>& result() const { return result_; }
    const std::optional<std::string>& accessCode() const { return accessCode_; }
    const std::optional<std::string>& expiredTime() const { return expiredTime_; }
    const std::optional<std::string>& operatorType() const { return operatorType_; }
    const std::optional<std::string>& fuzzyNum() const { return fuzzyNum_; }
    std::int64_t accessCodeSaveTimeInterval() const { return saveTime_; }
    std::int64_t invalidTimeInterval() const { return invalidTime_; }
    std::int64_t accessCodeExpiredTimeInterval() const { return expiry_; }

    // Every value a text: "accessCode", "accessCodeCreateTime", "accessCodeVaildTime",
    // "encryptMobile", "accessOperator".
    Json getAccessCodeDic() const;
    std::string getAccessCodeData() const;
    static Json emptyAccessCodeDic();
    const std::string& getData() const { return data_; }

  private:
    std::string data_;
    std::optional<std::string> msg_, result_, accessCode_, expiredTime_, operatorType_, fuzzyNum_;
    std::int64_t saveTime_ = 0, invalidTime_ = 0, expiry_ = 0;
};
