/*
 * Shared ground for tests of the base page: a probe page that keeps what its overridden hooks
 * receive, and a fixture that puts it in a navigation stack on a window. The base page calls the
 * hooks during a test, and the test then reads the probe's public lists and counters. After an
 * action that starts a transition, settleScreen() has to run before the screen is read.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/support/GatewayFixture.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

// A base page that records what its hooks are told.
class TemplateProbePage : public TemplateViewController {
  public:
    struct Move {
        double from, to, duration;
        // Lets tests compare whole lists of moves; the doubles must match exactly.
        bool operator==(const Move&) const = default;
    };

    void viewDidLoad() override {
        // The base page sets itself up first, then the back button is added to it.
        TemplateViewController::viewDidLoad();
        loaded = true;
        setLeftBarButtonBack();
    }
    void loadDataAgain() override { ++reloads; }
    void keyboardWillMoveFrom(double from, double to, double duration) override {
        moves.push_back({from, to, duration});
    }
    void pickedImageWithImagePath(const std::string& path) override { picked.push_back(path); }

    bool loaded = false;
    int reloads = 0;
    std::vector<Move> moves;
    std::vector<std::string> picked;
};

// Base pages on the key window over a temporary sandbox and the virtual clock, with the
// pictures the base page names registered.
class TemplatePageTest : public gateway::test::GatewayFixture {
  protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        // Registered before the first page is made, as a page may look up its pictures while
        // loading.
        for (const char* name : {"btn_back_normal", "class_certificate_icon", "network_broken",
                                 "input_holdon_normal", "input_holdon_press"})
            platform::Image::registerNamedImage(name, {20, 20});
        window = std::make_shared<platform::Window>();
        root = platform::make<TemplateProbePage>();
        nav = platform::make<platform::NavigationController>(root);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        settleScreen();
    }
    void TearDown() override {
        // Drops the window before the base fixture is taken down. The pages live on until root and
        // nav go with the fixture object.
        window.reset();
        GatewayFixture::TearDown();
    }

    // Moves the clock on by one second and runs what falls due in that time.
    void settleScreen() { platform::RunLoop::main().runFor(1); }
    bool shows(const std::string& text) const {
        auto view = driver.findText(text);
        // A view found by its text may still be hidden, so finding it is not enough.
        return view && platform::Driver::isShown(*view);
    }

    platform::Driver driver;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<TemplateProbePage> root;
    std::shared_ptr<platform::NavigationController> nav;
};
