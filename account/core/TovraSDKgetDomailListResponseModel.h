#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// The account service's list of hosts the module may trust, kept in the keychain: page hosts
// that may use the web bridge, hosts a mobile number may be fetched from, the gateway address
// and how many days the list holds.
class TovraSDKgetDomailListResponseModel {
  public:
    using Json = nlohmann::json;
    static constexpr const char* kKeychainKey = "kTovraSDKTrustDomainInfoKeyChainKeyv331";
    static constexpr std::int64_t kDefaultFrequency = 7;
    // The longest refresh interval read from the service or the record: 100 years of days.
    static constexpr std::int64_t kLongestFrequency = 36525;

    explicit TovraSDKgetDomailListResponseModel(const Json& response);

    std::int64_t result() const { return 0; }
    const std::string& msg() const { return msg_; }
    const std::string& requestUrl() const { return requestUrl_; }
    const std::vector<std::string>& pageDomainList() const { return pageDomains_; }
    const std::vector<std::string>& getMobileDomainList() const { return getMobileDomains_; }
    std::int64_t callingFrequency() const { return frequency_; }
    const std::optional<std::string>& saveTimeStamp() const { return saveTimeStamp_; }
    void setSaveTimeStamp(std::optional<std::string> stamp) { saveTimeStamp_ = std::move(stamp); }

    // Replaces the stored record with this one; returns its JSON text.
    std::string saveDomainListToKeyChain();
    std::string getModelInfoToString() const;
    static std::string tovraSDKArrayToString(const std::optional<std::vector<std::string>>& list);
    static std::vector<std::string> tovraSDKStringToArray(const std::optional<std::string>& text);

    static std::optional<TovraSDKgetDomailListResponseModel> getModelFromKeyChain();
    static void deleteTrustDomainInfo();
    static bool isTrustInfoTimeNeedToUpdate();
    // A page of a listed host, over https, or over the scheme that one of the module's own
    // configured addresses (open API, static pages, web) uses for that same host.
    static bool isTrustPageHost(const std::optional<std::string>& address);
    static bool usesTrustedScheme(const std::string& address);
    // Without a record only the default get-mobile hosts (a setting) are trusted.
    static bool isTrustGetMobileHost(const std::optional<std::string>& address);
    static bool isRequestUrlStr(const std::optional<std::string>& address);

  private:
    std::string toJson(const std::string& stamp) const;

    std::string msg_;
    std::string requestUrl_;
    std::vector<std::string> pageDomains_;
    std::vector<std::string> getMobileDomains_;
    std::int64_t frequency_ = kDefaultFrequency;
    std::optional<std::string> saveTimeStamp_;
};
