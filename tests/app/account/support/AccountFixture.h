#pragma once

#include <string>

#include "platform/foundation/Settings.h"
#include "tests/app/support/GatewayFixture.h"

namespace account::test {

inline constexpr const char* kIV = "3141592653589793";
inline constexpr const char* kFallbackCode = "180324957716204853390127764381KXQWMVTB";
inline constexpr const char* kOwnHost = "open.account.example.org";
inline constexpr const char* kGetMobileHost = "mobile.account.example.org";
inline constexpr const char* kGateway = "http://gw.account.example.org/openapi/gateway/pe.do";

// A fresh sandbox and run loop (GatewayFixture) with the account module's settings.
class AccountFixture : public gateway::test::GatewayFixture {
  protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        applySettings();
    }
    // The next start of the app over the same sandbox: shared instances gone, stores kept.
    void restartApp() {
        restart();
        applySettings();
    }
    static void applySettings() {
        auto& settings = platform::Settings::shared();
        settings.set("account.aesIV", kIV);
        settings.set("account.fallbackDeviceCode", kFallbackCode);
        settings.set("account.webHosts",
                     std::string("[\"") + kOwnHost + "\",\"static.account.example.org\"]");
        settings.set("account.getMobileHosts", std::string("[\"") + kGetMobileHost + "\"]");
        settings.set("account.gatewayAddress", kGateway);
        settings.set("account.reachabilityHost", "connectivity.example.org");
    }
};

}  // namespace account::test
