#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/enrolment/attendance/WyxAdminSignQueue.h"
#include "app/enrolment/model/WyxAdminSignCommit.h"
#include "app/framework/KibPageRegistry.h"
#include "app/support/RootPageFixture.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimeZone.h"
#include "platform/media/CaptureSession.h"
#include "platform/net/NetworkSettings.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"

namespace attendance::test {

// The demo user (10001, head teacher and trainee of c1003) on a device at UTC+8, at 09:00 on
// 2026-12-16, with the app's navigation controller on screen: opening the attendance pages
// through the registry as the class home does, the screen, the demo's calls and the queue.
class AttendanceFixture : public gateway::test::RootPageFixture {
  protected:
    static constexpr const char* kClass = "c1003";
    // 2026-12-16 at 00:00:00 in UTC+8.
    static constexpr double kMidnight = 1797350400;
    static constexpr double kHour = 3600;
    static constexpr double kMorning = kMidnight + 9 * kHour;

    void SetUp() override {
        clock()->set(kMorning);
        RootPageFixture::SetUp();
        platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
        platform::TimeZone::setDevice(platform::TimeZone::fixed(8 * 3600, "UTC+8"));
    }
    void TearDown() override {
        platform::TimeZone::setDevice(platform::TimeZone::system());
        RootPageFixture::TearDown();
    }

    static nlohmann::json classArgument(long long role = 6, const char* checked = "0") {
        return {{"class_id", kClass},
                {"class_name", "Python数据分析研修班"},
                {"class_checked", checked},
                {"userRoleCode", role}};
    }
    template <class Page>
    std::shared_ptr<Page> open(const std::string& name, const KibPageArguments& arguments) {
        auto made = KibPageRegistry::shared().pageWithClassName(name, arguments);
        nav->pushViewController(made, false);
        advance();
        return std::dynamic_pointer_cast<Page>(made);
    }
    template <class Page>
    std::shared_ptr<Page> push(std::shared_ptr<Page> page) {
        nav->pushViewController(page, false);
        advance();
        return page;
    }

    std::string screen() const { return platform::ScreenText(driver).text(); }
    bool shows(const std::string& text) const { return screen().find(text) != std::string::npos; }
    // Whether a status overlay has shown the text.
    static bool overlaid(const std::string& text) {
        const auto* view = platform::StatusOverlay::current();
        if (!view) return false;
        for (const auto& record : view->history()) {
            if (record.text.find(text) != std::string::npos) return true;
        }
        return false;
    }
    ::testing::AssertionResult check(const platform::DriverResult& result) {
        advance();
        if (result.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << result.message << "\n" << screen();
    }
    ::testing::AssertionResult tap(const std::string& text) { return check(driver.tap(text)); }
    // Each character as its own key, as the code fields move the focus after each.
    ::testing::AssertionResult typeKeys(const std::string& keys) {
        for (char key : keys) {
            if (auto typed = check(driver.type(std::string(1, key))); !typed) return typed;
        }
        return ::testing::AssertionSuccess();
    }
    // A code held at the camera's centre, and the answer handled.
    ::testing::AssertionResult scanCode(const std::string& text) {
        if (!platform::CaptureSession::injectCode(text))
            return ::testing::AssertionFailure() << "no capture reads " << text;
        advance();
        return ::testing::AssertionSuccess();
    }
    // Runs the loop a second on the clock while the demo holds a call back (so it never idles).
    static void pump() {
        for (int i = 0; i < 10; ++i) {
            platform::RunLoop::main().runFor(0.1);
            platform::RunLoop::main().runUntilIdle(0.05);
        }
    }
    // The clock a day on; the session key, which lasts less, is fetched again.
    void nextDay(double more = 0) {
        clock()->advance(24 * kHour + more);
        signIn(kUser);
    }
    static void networkOff() { platform::net::NetworkSettings::shared().switchAllOff(); }
    static void networkOn() { platform::net::NetworkSettings::shared().restoreFromOff(); }

    std::size_t callsOf(const std::string& service) {
        return gateway().recorder().callsOf(service).size();
    }
    nlohmann::json lastPayload(const std::string& service) {
        const auto calls = gateway().recorder().callsOf(service);
        return calls.empty() ? nlohmann::json() : calls.back().bodyJson;
    }
    static std::vector<nlohmann::json> queued() {
        std::vector<nlohmann::json> records;
        for (const auto& record : WyxAdminSignQueue::read(kClass))
            records.push_back(record->dictionary());
        return records;
    }
    // The queue read back as "<user> day <n> period <p>", day 0 the fixture's day.
    static std::vector<std::string> queuedScans() {
        std::vector<std::string> scans;
        for (const auto& record : queued()) {
            const long long day =
                (record["date"].get<long long>() / 1000 - static_cast<long long>(kMidnight)) /
                (24 * 3600);
            scans.push_back(record["userId"].get<std::string>() + " day " + std::to_string(day) +
                            " period " + std::to_string(record["time"].get<long long>()));
        }
        return scans;
    }
    platform::ViewController* top() const { return nav->topViewController(); }
};

}  // namespace attendance::test
