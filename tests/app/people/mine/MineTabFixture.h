/*
 * Brings up the whole app for page tests and gives them short ways to drive and read it. SetUp
 * starts the demo, signs the user in, fills the stored profile, launches the app and selects the
 * mine tab, in that order. The tests then act through one driver, and the helpers advance the app
 * after each tap so that what they read is the settled screen. The page helpers all go through the
 * delegate's window, so they work only while the delegate lives and the tab shell is the root.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/framework/KibPageRegistry.h"
#include "app/framework/shell/JixTabBarController.h"
#include "app/people/mine/WyxMineMainViewController.h"
#include "app/session/UserDefault.h"
#include "app/session/delegate/KibAppDelegate.h"
#include "app/support/GatewayFixture.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/Window.h"

namespace people::test {

// The app launched on the demo with the demo user signed in, the main shell up and its third
// tab, the mine tab, in front.
class MineTabFixture : public gateway::test::GatewayFixture {
  protected:
    static constexpr const char* kUser = "10001";
    static constexpr const char* kProfile = "kib.user.getuserinfobyid";

    void SetUp() override {
        GatewayFixture::SetUp();
        startDemo();
        // Set before the launch, so that pages and texts loaded from the bundle are found.
        platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
        signIn(kUser);
        auto user = UserDefault::sharedUser();
        user->setUserId(std::string(kUser));
        user->setUserName(std::string("zhangwei"));
        // Differs from the name in the demo's record, so a test can tell whether the profile reply
        // has replaced it.
        user->setRealName(std::string("旧名字"));
        delegate = std::make_shared<KibAppDelegate>();
        app().setDelegate(delegate);
        app().launch(nullptr);
        advance();
        delegate->presentMainTab();
        advance();
        // Forgets the calls made by signing in and launching, but before the mine tab is shown.
        // Its first profile request is therefore counted as call one.
        gateway().recorder().clear();
        // A fatal failure here keeps the test body from running on a half-built app.
        ASSERT_TRUE(driver.selectTab(2).ok);
        advance();
    }
    // The window and its pages go before the servers stop.
    void TearDown() override {
        delegate.reset();
        GatewayFixture::TearDown();
    }

    static platform::Application& app() { return platform::Application::sharedApplication(); }

    // Null once the root is another page, such as the login page after a logout. stack(), mine()
    // and top() all lean on this and cannot be used then.
    JixTabBarController* shell() const {
        return dynamic_cast<JixTabBarController*>(delegate->window()->rootViewController().get());
    }
    platform::NavigationController* stack() const {
        return dynamic_cast<platform::NavigationController*>(shell()->selectedViewController());
    }
    // Taken from the shell and not from the visible stack, so it gives the tab's own page even
    // while another page is pushed above it.
    WyxMineMainViewController* mine() const {
        return dynamic_cast<WyxMineMainViewController*>(shell()->wyx_mineVC().get());
    }
    platform::ViewController* top() const { return stack()->topViewController(); }

    std::string screen() const { return platform::ScreenText(driver).text(); }
    // Matches any part of the drawn text, so a short text is also found inside a longer one.
    bool shows(const std::string& text) const { return screen().find(text) != std::string::npos; }
    ::testing::AssertionResult tap(const std::string& text) {
        const auto result = driver.tap(text);
        advance();
        if (result.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << result.message << "\n" << screen();
    }
    ::testing::AssertionResult selectRow(const std::string& text) {
        const auto result = driver.selectRow(text);
        advance();
        if (result.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << result.message << "\n" << screen();
    }
    // A page the registry made, by its class name and arguments, with its navigation title.
    static std::string nameOf(platform::ViewController* page) {
        // Gives class, arguments and title, such as MineTopicViewController {"mineTopicType":2}
        // 我的话题. A page without a title ends in a blank, a null page reads "none", and one the
        // registry did not make reads "other".
        if (!page) return "none";
        const auto* record = KibPageRegistry::shared().recordOf(page);
        if (!record) return "other";
        nlohmann::json arguments = nlohmann::json::object();
        for (const auto& [key, value] : record->arguments) arguments[key] = value;
        return record->className + " " + arguments.dump() + " " + page->navigationItem().title();
    }
    std::size_t calls(const std::string& service) const {
        // The cast is there because gateway() is not const; the recorder is only read.
        return const_cast<MineTabFixture*>(this)->gateway().recorder().callsOf(service).size();
    }

    platform::Driver driver;
    // Held here for the length of the test; TearDown lets it go first.
    std::shared_ptr<KibAppDelegate> delegate;
};

}  // namespace people::test
