#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

// How the account module's login pages are to look and which road they offer. The module
// never uses a caller's object itself: Tovra::convertConfigMode makes the module's form of it.
class LoginConfigMode {
  public:
    // The module's defaults: no partner logins, login way "zm|dm", account type "mobile", an
    // empty login list, login mode "0", questions and other logins offered.
    static std::shared_ptr<LoginConfigMode> initDefaultConfig();

    // Bits of the partner logins to show: 2 QQ, 4 WeChat, 8 Weibo, 16 a fourth provider.
    std::int64_t thirdLoginType() const { return thirdLoginType_; }
    void setThirdLoginType(std::int64_t value) { thirdLoginType_ = value; }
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
    void setLoginMode(std::string value) { loginMode_ = std::move(value); }
    bool modifyAccount() const { return modifyAccount_; }
    void setModifyAccount(bool value) { modifyAccount_ = value; }
    const std::string& tokenAccount() const { return tokenAccount_; }
    void setTokenAccount(std::string value) { tokenAccount_ = std::move(value); }
    const std::string& tokenOpenId() const { return tokenOpenId_; }
    void setTokenOpenId(std::string value) { tokenOpenId_ = std::move(value); }
    bool showQA() const { return showQA_; }
    void setShowQA(bool value) { showQA_ = value; }
    bool showOtherLogin() const { return showOtherLogin_; }
    void setShowOtherLogin(bool value) { showOtherLogin_ = value; }
    bool autoLoginOnly() const { return autoLoginOnly_; }
    void setAutoLoginOnly(bool value) { autoLoginOnly_ = value; }

  private:
    std::int64_t thirdLoginType_ = 0;
    std::string thirdLoginTypeStr_;
    std::string loginWay_ = "zm|dm";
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
