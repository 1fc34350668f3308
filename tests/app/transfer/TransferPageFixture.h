#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/framework/KibPageRegistry.h"
#include "app/session/UserDefault.h"
#include "app/support/RootPageFixture.h"
#include "app/transfer/pages/KibPickSendViewController.h"
#include "app/transfer/pages/KibPickViewController.h"
#include "app/transfer/pages/KibSendViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TableView.h"

namespace transfer::test {

// The demo user on a device at UTC+8 with the app's navigation controller on screen, and what
// the transfer pages' tests share: opening the station-transfer page through the registry as
// its openers do, signing in as another demo user, the screen and the demo's calls.
class TransferPageFixture : public gateway::test::RootPageFixture {
  protected:
    static constexpr const char* kClass = "c1001";
    static constexpr const char* kOrganiser = "10003";

    void SetUp() override {
        RootPageFixture::SetUp();
        platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
        platform::TimeZone::setDevice(platform::TimeZone::fixed(8 * 3600, "UTC+8"));
    }
    void TearDown() override {
        platform::TimeZone::setDevice(platform::TimeZone::system());
        RootPageFixture::TearDown();
    }

    std::shared_ptr<KibPickSendViewController> open(const std::string& classId = kClass,
                                                    bool showPick = true) {
        auto made = KibPageRegistry::shared().pageWithClassName(
            "KibPickSendViewController", {{"classId", classId}, {"showPick", showPick}});
        page = std::dynamic_pointer_cast<KibPickSendViewController>(made);
        nav->pushViewController(made, false);
        advance();
        return page;
    }
    void signInAs(const std::string& userId) {
        signIn(userId);
        UserDefault::sharedUser()->setUserId(userId);
    }

    std::string screen() const { return platform::ScreenText(driver).text(); }
    bool shows(const std::string& text) const { return screen().find(text) != std::string::npos; }
    ::testing::AssertionResult tap(const std::string& text) { return check(driver.tap(text)); }
    ::testing::AssertionResult check(const platform::DriverResult& result) {
        advance();
        if (result.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << result.message << "\n" << screen();
    }
    // Selects a row of the front page's table by its section, as a person taps it.
    ::testing::AssertionResult selectSection(long section) {
        auto* top = nav->topViewController();
        std::shared_ptr<platform::TableView> table = driver.findTable();
        if (!table) return ::testing::AssertionFailure() << "no table\n" << screen();
        (void)top;
        return check(driver.selectRow(table, {section, 0}));
    }
    // Turns the date sheet to the text (in the device zone) and taps its done button.
    ::testing::AssertionResult pickDate(const std::string& text, const char* pattern) {
        const auto moment = platform::DateFormatter(pattern).dateFromString(text);
        if (!moment) return ::testing::AssertionFailure() << "no date " << text;
        if (auto result = check(driver.pickDate(*moment)); !result) return result;
        return tap("完成");
    }
    // Runs the loop a second on the clock while the demo holds a call back (so it never idles).
    static void pump() {
        for (int i = 0; i < 10; ++i) {
            platform::RunLoop::main().runFor(0.1);
            platform::RunLoop::main().runUntilIdle(0.05);
        }
    }
    // A driver action while a call is held.
    ::testing::AssertionResult held(const platform::DriverResult& result) {
        pump();
        if (result.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << result.message << "\n" << screen();
    }
    std::size_t callsOf(const std::string& service) {
        return gateway().recorder().callsOf(service).size();
    }
    nlohmann::json lastPayload(const std::string& service) {
        const auto calls = gateway().recorder().callsOf(service);
        return calls.empty() ? nlohmann::json() : calls.back().bodyJson;
    }
    platform::ViewController* top() const { return nav->topViewController(); }

    std::shared_ptr<KibPickSendViewController> page;
};

}  // namespace transfer::test
