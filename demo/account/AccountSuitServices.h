#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "demo/core/DemoContext.h"

namespace demo {

// The account service's answers that depend on what was sent, for the module's device
// second-verification and outside-account services (data/account/outside.json):
// - "/api/clientSuit/…" device paths: the state of the access token's account, a live token of
//   the shared registry only: the switch ("TRUE"/"FALSE", off at first), the bound devices
//   (the file's list at first), one removal by "deviceId", the removal of all.
// - WeChat, QQ and Weibo: a known token (or WeChat code) bound to a demo user answers
//   "result" "0" with a fresh access token; one not bound yet answers -20012 until it is bound
//   to a demo account's mobile number with the SMS code the login pages sent it ("account
//   codes").
// A "timeStamp" off the demo's clock by more than its tolerance answers -9999 with the demo's
// time under "timeStamp", from which the module corrects its clock.
// - The my-page cookie exchange ("/api/account/unifyLessLoginSafe.do") answers a live access
//   token with "data": the XXTEA (under the client secret) of the cookie list [{"key", "value",
//   "domain"}] that signs the web host's my page in, a fresh demo session of the token's user.
// Any other path is not answered here.
class AccountSuitServices {
  public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Whether the code is the one sent to the mobile number (used up when it is).
    using CodeCheck = std::function<bool(const std::string& mobile, const std::string& code)>;

    AccountSuitServices(DemoContext& context, CodeCheck codeCheck)
        : context_(context), codeCheck_(std::move(codeCheck)) {}
    std::optional<nlohmann::json> answer(const std::string& path, const Pairs& pairs);
    static bool isOurs(const std::string& path);
    static constexpr const char* kCookiePath = "/api/account/unifyLessLoginSafe.do";

  private:
    struct DeviceState {
        bool on = false;
        nlohmann::json devices;
    };
    nlohmann::json myPageCookies(const std::map<std::string, std::string>& in);
    nlohmann::json device(const std::string& path, const std::map<std::string, std::string>& in);
    nlohmann::json verify(const std::string& service, const std::string& token,
                          const std::map<std::string, std::string>& in);
    nlohmann::json bind(const std::string& service, const std::string& token,
                        const std::map<std::string, std::string>& in);
    std::optional<nlohmann::json> staleTime(const std::map<std::string, std::string>& in) const;
    std::optional<nlohmann::json> outsideToken(const std::string& service,
                                               const std::string& token) const;

    DemoContext& context_;
    CodeCheck codeCheck_;
    std::mutex mutex_;
    // By user id.
    std::map<std::string, DeviceState> devices_;
    // service + "\n" + token → user id, the bindings made while the demo runs.
    std::map<std::string, std::string> bound_;
};

}  // namespace demo
