#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "account/TovraError.h"

class LoginConfigMode;

// Told of a pre-get-mobile answer: the address asked, the access-code dictionary or the error.
class TovraSDKGatewayLoginModelDelegate {
  public:
    virtual ~TovraSDKGatewayLoginModelDelegate() = default;
    virtual void didRequestNetwork(const std::string& url,
                                   const std::optional<nlohmann::json>& result,
                                   const std::optional<TovraError>& error, bool bridgeVersion) = 0;
};

// The native half of a login page's mobile-network login and of its start data. Arguments are
// the page's JSON texts; one that is missing, not text or no object counts as no dictionary.
class TovraSDKGatewayLoginModel : public std::enable_shared_from_this<TovraSDKGatewayLoginModel> {
  public:
    using Json = nlohmann::json;
    using Text = std::optional<std::string>;

    void setDelegate(std::weak_ptr<TovraSDKGatewayLoginModelDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::string& fileName() const { return fileName_; }
    void setFileName(std::string fileName) { fileName_ = std::move(fileName); }
    const std::string& firstLoginMode() const { return firstLoginMode_; }
    void setFirstLoginMode(std::string mode) { firstLoginMode_ = std::move(mode); }
    void setConfigMode(std::shared_ptr<const LoginConfigMode> config) {
        config_ = std::move(config);
    }

    // With the flag, the mini window's "isShowQa" and "isShowOtherLogin" as well.
    std::string getClientInitData(bool mini) const;
    std::string getAccessCodeData() const;
    // The answer goes to the delegate once the chain answers (at once for an untrusted address).
    void preGetMobile(const Text& json);
    std::string encryptParams(const Text& json) const;
    std::optional<Json> decryptResult(const Text& json) const;
    std::string getCurrTimeStamp() const;
    void delAccessCodeData() const;
    static void bindUserDevice(const Json& result);
    std::string isNetworkAvailable() const;
    // The name beside the first page: the page's folder plus the name.
    std::string combineFileName(const std::string& name);
    void loginWay(const Text& json) const;
    static void saveloginWay(const Text& way);
    Json gatewayLoginResultProcess(const std::optional<Json>& result,
                                   const std::optional<TovraError>& error) const;
    std::string getGateWayLoginInfo(const std::optional<Json>& result,
                                    const std::optional<TovraError>& error) const;
    std::string gatewayLoginSuccess(const std::optional<Json>& result,
                                    const std::optional<TovraError>& error) const;
    // The pairs of "k=v&k=v": split at the first "="; pieces without a key or a value are
    // skipped, later pieces win, nothing is percent-decoded. None for a missing or empty text.
    static std::optional<Json> getParamValueFromUrl(const Text& text);
    static void removeKeyChainData();
    // ("networktype", "onlinetype") from the reachability status and cellular data.
    static std::pair<std::string, std::string> networkTypes();

  private:
    bool listsOpenId(const Json& openId) const;

    std::weak_ptr<TovraSDKGatewayLoginModelDelegate> delegate_;
    std::string fileName_;
    std::string firstLoginMode_;
    std::shared_ptr<const LoginConfigMode> config_;
    std::optional<std::vector<std::string>> folder_;
};
