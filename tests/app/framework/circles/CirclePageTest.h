#pragma once

#include <memory>

#include "app/session/UserDefault.h"
#include "app/support/GatewayFixture.h"
#include "platform/ui/Driver.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

// A signed-in user on the demo gateway and a shown window whose root page opens the circle
// pages, driven as a person does.
class CirclePageTest : public gateway::test::GatewayFixture {
  protected:
    static constexpr const char* kUser = "10001";

    void SetUp() override {
        GatewayFixture::SetUp();
        startDemo();
        ASSERT_FALSE(signIn(kUser).empty());
        UserDefault::sharedUser()->setUserId(std::string(kUser));
        root = platform::make<platform::ViewController>();
        window = std::make_shared<platform::Window>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        platform::RunLoop::main().runUntilIdle();
    }

    // Every answer in, then the clock moved on.
    void pass(double seconds) {
        settle();
        platform::RunLoop::main().runFor(seconds);
    }

    platform::Driver driver;
    std::shared_ptr<platform::ViewController> root;
    std::shared_ptr<platform::Window> window;
};
