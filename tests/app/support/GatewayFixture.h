#pragma once

#include <gtest/gtest.h>
#include "platform/foundation/ProgramTree.h"

#include <memory>
#include <string>

#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "app/gateway/OrvUserDefault.h"
#include "app/session/UserDefault.h"
#include "demo/core/DemoServer.h"
#include "demo/gateway/GatewaySite.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/CaptureLogSink.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SharedInstances.h"

namespace gateway::test {

inline constexpr const char* kAppKey = "t3stK3y8";
inline constexpr const char* kAppId = "60001";
inline constexpr const char* kDomain = "testdomain";
// The operator open API's credentials the demo operator knows.
inline constexpr const char* kOperatorAppId = "380012345678901234";
inline constexpr const char* kOperatorSecret = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

// A fresh process state for every gateway test: a temporary sandbox, the main run loop on a
// virtual clock, the gateway settings, every log line captured. startDemo() adds the demo
// servers on free loopback ports, reading the same clock, their addresses written into the
// settings.
class GatewayFixture : public ::testing::Test {
  protected:
    void SetUp() override { restart(); }

    // Drops every shared instance and brings the process state back over the same sandbox, as
    // the next start of the app finds it. The demo, if started, keeps running.
    void restart() {
        platform::SharedInstances::resetAll();
        platform::Sandbox::setCurrent(sandbox_);
        platform::RunLoop::main().setClock(clock_);
        platform::Logger::shared().addSink(log_);
        auto& settings = platform::Settings::shared();
        settings.set("gateway.appKey", kAppKey);
        settings.set("gateway.appId", kAppId);
        settings.set("resource.domain", kDomain);
        if (server_) server_->writeAddresses(settings);
        // The version the demo's update service offers: a launched app sees no offer unless a
        // test installs another version.
        platform::Bundle::main().setInfoValue(platform::Bundle::kVersionKey, "2.1.0");
    }

    void TearDown() override {
        // The engines go first, so that their transfers are cancelled before the servers stop.
        platform::SharedInstances::resetAll();
        if (server_) server_->stop();
    }

    void startDemo() {
        demo::DemoConfig config;
        config.appKey = kAppKey;
        config.appId = kAppId;
        config.resourceDomain = kDomain;
        config.operatorAppId = kOperatorAppId;
        config.operatorAppSecret = kOperatorSecret;
        config.dataDir = platform::ProgramTree::path("/demo/data");
        config.tlsCertFile = platform::ProgramTree::path("/build/demo-ca/server.pem");
        config.tlsKeyFile = platform::ProgramTree::path("/build/demo-ca/server.key");
        auto clock = clock_;
        config.now = [clock] { return clock->now(); };
        configureDemo(config);
        server_ = std::make_unique<demo::DemoServer>(std::move(config));
        addSites(*server_);
        auto problem = server_->start();
        ASSERT_FALSE(problem.has_value()) << *problem;
        server_->writeAddresses(platform::Settings::shared());
    }
    // Sites of a test's own, added before the demo starts.
    virtual void addSites(demo::DemoServer&) {}
    // Further keys the demo shares with the app (the sign-on ones, say), before it is made.
    virtual void configureDemo(demo::DemoConfig&) {}

    // Runs the main loop until every transfer has been answered and handled.
    static void settle() { ASSERT_TRUE(platform::RunLoop::main().runUntilIdle(20.0)); }
    // Lets transfers answer and every transition, delayed message and motion end.
    static void advance(double seconds = 1.0) {
        settle();
        for (double passed = 0; passed < seconds; passed += 0.1) {
            platform::RunLoop::main().runFor(0.1);
            settle();
        }
    }
    // The demo servers, with the user signed in with the gateway and in the profile store.
    void startSignedIn(const std::string& userId) {
        startDemo();
        signIn(userId);
        UserDefault::sharedUser()->setUserId(userId);
    }

    demo::DemoServer& demo() { return *server_; }
    demo::GatewaySite& gateway() { return server_->gateway(); }

    // The gateway client as the app engine configures it from the settings.
    static std::shared_ptr<OrvHTTPEngine> engine() {
        return KibHTTPEngine::sharedEngine()->engine();
    }

    // Signs a user in with the gateway: the id in the session store and a key fetched for it.
    // The key, or empty when none came.
    std::string signIn(const std::string& userId = "10001") {
        OrvUserDefault::sharedUserDefault()->setUserId(userId);
        engine()->updateSessionKey();
        settle();
        return OrvUserDefault::sharedUserDefault()->sessionKey().value_or("");
    }
    const std::shared_ptr<platform::VirtualClock>& clock() const { return clock_; }
    platform::CaptureLogSink& log() { return *log_; }

    // True when some captured line holds the text.
    bool logHolds(const std::string& text) const {
        for (const auto& line : log_->texts()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

  private:
    std::shared_ptr<platform::Sandbox> sandbox_ = platform::Sandbox::makeTemporary();
    std::shared_ptr<platform::VirtualClock> clock_ =
        std::make_shared<platform::VirtualClock>(1.7e9);
    std::shared_ptr<platform::CaptureLogSink> log_ = std::make_shared<platform::CaptureLogSink>();
    std::unique_ptr<demo::DemoServer> server_;
};

}  // namespace gateway::test
