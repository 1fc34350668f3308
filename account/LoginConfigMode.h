#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

// How the account module's login pages are to look and which road they offer.
class LoginConfigMode {
  public:
    // The module's defaults: partner login type 0, login way "zm_dm", account type "mobile", no
    // login list entries, login mode "0", questions and other logins offered.
    static std::shared_ptr<LoginConfigMode> initDefaultConfig();

    const std::string& thirdLoginTypeStr() const { return thirdLoginTypeStr_; }
    void setThirdLoginTypeStr(std::string value) { thirdLoginTypeStr_ = std::move(value); }
    const std::string& loginWay() const { return loginWay_; }
    void setLoginWay(std::string value) { loginWay_ = std::move(value); }
    const std::string& accountType() const { return accountType_; }
    void setAccountType(std::string value) { accountType_ = std::move(value); }
    // An array, or null for none.
    const nlohmann::json& loginList() const { return loginList_; }
    void setLoginList(nlohmann::json value) { loginList_ = std::move(value); }
    bool hasat() const { return hasat_; }
    void setHasat(bool value) { hasat_ = value; }
    bool hideTop() const { return hideTop_; }
    void setHideTop(bool value) { hideTop_ = value; }
    bool baseApp() const { return baseApp_; }
    void setBaseApp(bool value) { baseApp_ = value; }
    const std::string& basicLoginTxt() const { return basicLoginTxt_; }
    void setBasicLoginTxt(std::string value) { basicLoginTxt_ = std::move(value); }
    const std::string& loginMode() const { return loginMode_; }
    bool modifyAccount() const { return modifyAccount_; }
    const std::string& tokenAccount() const { return tokenAccount_; }
    const std::string& tokenOpenId() const { return tokenOpenId_; }
    bool showQA() const { return showQA_; }
    bool showOtherLogin() const { return showOtherLogin_; }
    bool autoLoginOnly() const { return autoLoginOnly_; }

  private:
    std::string thirdLoginTypeStr_ = "0";
    std::string loginWay_ = "zm_dm";
    std::string accountType_ = "mobile";
    nlohmann::json loginList_ = nlohmann::json::array();
    bool hasat_ = false;
    bool hideTop_ = false;
    bool baseApp_ = false;
    std::string basicLoginTxt_;
    std::string loginMode_ = "0";
    bool modifyAccount_ = false;
    std::string tokenAccount_;
    std::string tokenOpenId_;
    bool showQA_ = true;
    bool showOtherLogin_ = true;
    bool autoLoginOnly_ = false;
};
