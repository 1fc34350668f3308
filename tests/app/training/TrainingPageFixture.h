#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/framework/KibPageRegistry.h"
#include "app/support/RootPageFixture.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenText.h"

namespace training::test {

// The demo user's enrolment profile with every field an enrolment asks for filled in.
inline const nlohmann::json kCompleteProfile = {
    {"userId", "10001"},           {"name", "陈晓"},         {"gender", 0},
    {"familyName", "汉族"},        {"postName", "工程师"},   {"organizationName", "市供电公司"},
    {"companyName", "省电力公司"}, {"mobile", "13800001001"}};

// The demo user signed in, the app's navigation controller on screen with a root page, and the
// helpers the training pages' tests share: pushing a page, the screen's text, what the registry
// made, and waiting while the demo holds a call back.
class TrainingPageFixture : public gateway::test::RootPageFixture {
  protected:
    void SetUp() override {
        RootPageFixture::SetUp();
        // The app's own pictures, wherever the tests are started from.
        platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
    }
    void TearDown() override {
        platform::NotificationCenter::defaultCenter().removeObserver(this);
        RootPageFixture::TearDown();
    }
    // Counts in `posted` every notice of these names from now on.
    void countNotices(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            platform::NotificationCenter::defaultCenter().addObserver(
                this, name, nullptr,
                [this, name = std::string(name)](const platform::Notification&) {
                    ++posted[name];
                });
        }
    }
    void push(const std::shared_ptr<platform::ViewController>& page) {
        nav->pushViewController(page, false);
        advance();
    }
    std::string screen() const { return platform::ScreenText(driver).text(); }
    bool shows(const std::string& text) const { return screen().find(text) != std::string::npos; }
    // The class name the registry made the page under, "" for a page it did not make.
    static std::string madeAs(const platform::ViewController* page) {
        const auto* record = KibPageRegistry::shared().recordOf(page);
        return record ? record->className : "";
    }
    static nlohmann::json argumentsOf(const platform::ViewController* page) {
        nlohmann::json arguments = nlohmann::json::object();
        if (const auto* record = KibPageRegistry::shared().recordOf(page)) {
            for (const auto& [key, value] : record->arguments) arguments[key] = value;
        }
        return arguments;
    }
    platform::ViewController* top() const { return nav->topViewController(); }
    // A tap as the driver makes it, its refusal in the failure message.
    ::testing::AssertionResult tap(const std::string& text) {
        const auto result = driver.tap(text);
        if (result.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << result.message << "\n" << screen();
    }
    // What the app's navigation controller presents (pages present from their container).
    std::shared_ptr<platform::ViewController> presented() const {
        return nav->presentedViewController();
    }
    std::size_t callsOf(const std::string& service) {
        return gateway().recorder().callsOf(service).size();
    }
    // Runs the main loop (and its clock, a tenth of a second a turn) while a held call keeps it
    // from going idle, until `done` holds (false when it never does within a generous bound).
    static bool runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            platform::RunLoop::main().runFor(0.1);
            platform::RunLoop::main().runUntilIdle(0.05);
        }
        return done();
    }

    std::map<std::string, int> posted;
};

}  // namespace training::test
