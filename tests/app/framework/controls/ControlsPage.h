#pragma once

#include <memory>

#include "platform/ui/Driver.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

// One page on the key window, for the small controls to be shown over and driven.
class ControlsPageTest : public platform::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        page = platform::make<platform::ViewController>();
        window = std::make_shared<platform::Window>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        loop().runUntilIdle();
    }

    platform::Driver driver;
    std::shared_ptr<platform::ViewController> page;
    std::shared_ptr<platform::Window> window;
};
