#pragma once

#include <optional>
#include <string>
#include <vector>

#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraResponseBlock.h"
#include "demo/account/AccountSite.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/account/support/AccountFixture.h"

namespace account::test {

// One answer of a module request, as the response callback handed it over.
struct Answer {
    nlohmann::json result;
    std::string data;
    std::optional<TovraError> error;
    std::string tag;
    int calls = 0;
};

// The account module against the demo account service: the demo settings' client key, secret
// and vector on both sides, the module-wide data as initialisation leaves it.
class AccountServiceFixture : public AccountFixture {
  protected:
    void SetUp() override {
        AccountFixture::SetUp();
        auto& settings = platform::Settings::shared();
        ASSERT_TRUE(settings.loadFile(platform::ProgramTree::path("/settings/demo.json")));
        applySettings();
        clientKey = settings.string("account.clientKey");
        clientSecret = settings.string("account.clientSecret");
        setUpModule();
    }
    void configureDemo(demo::DemoConfig& config) override {
        config.accountClientKey = clientKey;
        config.accountClientSecret = clientSecret;
        config.accountAesIV = platform::Settings::shared().string("account.aesIV");
    }
    void setUpModule() const {
        auto data = TovraGlobalDataManager::sharedAppKey();
        data->setAppKey(clientKey);
        data->setAppSecret(clientSecret);
        data->setServerVersion("v1.1");
        data->setSdkVersion("v3.3.1");
        data->setFakeUUID("0123456789abcdef0123456789abcdef");
        // The module's 6-second default is real time; a busy machine's TLS handshakes under the
        // sanitizers may take longer, and no test here is about the time-out.
        platform::UserDefaults::standard().setInteger(60, "timeInterval");
    }
    demo::AccountSite& accountSite() {
        return static_cast<demo::AccountSite&>(*demo().site("account"));
    }
    // A callback that keeps what it was handed.
    static TovraResponseBlock keep(Answer& answer) {
        return
            [&answer](const nlohmann::json& result, const std::string& data, const nlohmann::json&,
                      const std::optional<TovraError>& error, const std::string& tag) {
                answer.result = result;
                answer.data = data;
                answer.error = error;
                answer.tag = tag;
                ++answer.calls;
            };
    }

    std::string clientKey, clientSecret;
};

}  // namespace account::test
