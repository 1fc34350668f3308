#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace demo {

// What the demo's sites change for the run and each other site must see: the passwords users
// set (the sign-on accepts the new one), the SMS codes the operator sent (the gateway validates
// against them) and the avatars uploaded to the home site (the gateway's user records show
// them). Forgotten when the demo stops. Safe from any thread.
class RunChanges {
  public:
    struct SentCode {
        std::string phone;
        std::string code;
    };

    void setPassword(const std::string& userId, std::string password);
    std::optional<std::string> password(const std::string& userId) const;

    void rememberCode(const std::string& identifier, SentCode sent);
    std::optional<SentCode> codeFor(const std::string& identifier) const;

    // The avatar's path on the home site ("avatar/<uid>/middle_<n>.jpg").
    void setAvatar(const std::string& userId, std::string path);
    std::optional<std::string> avatar(const std::string& userId) const;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> passwords_;
    std::map<std::string, SentCode> codes_;
    std::map<std::string, std::string> avatars_;
};

}  // namespace demo
