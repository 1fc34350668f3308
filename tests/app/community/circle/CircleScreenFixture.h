#pragma once

#include <functional>
#include <memory>
#include <string>

#include "../pages/CommunityPageFixture.h"
#include "app/community/circle/WyxCircleHomeTabBarController.h"
#include "app/community/circle/WyxCircleHomeViewController.h"
#include "app/framework/base/ZoneRootViewController.h"
#include "demo/gateway/CallGate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"

namespace community::test {

// A page of the app from which circle screens open, shown in a window, with the demo user
// signed in.
class CircleScreenFixture : public CommunityPageFixture {
  protected:
    void SetUp() override {
        CommunityPageFixture::SetUp();
        openCircle("");
        root = show(platform::make<ZoneRootViewController>());
    }
    // Opens the circle screen as the app's openers do, and lets it set up and load.
    std::shared_ptr<WyxCircleHomeTabBarController> open(const std::string& circleId,
                                                        const std::string& circleName,
                                                        const std::string& categoryId = "",
                                                        platform::ViewController* from = nullptr) {
        auto* opener = from ? dynamic_cast<RootTemplateViewController*>(from) : root.get();
        opener->gotoSubCircleWithCircleId(circleId, circleName, categoryId, "");
        advance();
        return topScreen();
    }
    // The front circle screen.
    static std::shared_ptr<WyxCircleHomeTabBarController> topScreen() {
        const auto& made = KibPageRegistry::shared().madePages();
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (it->className == WyxCircleHomeTabBarController::kClassName)
                return std::dynamic_pointer_cast<WyxCircleHomeTabBarController>(it->page.lock());
        return nullptr;
    }
    // Runs the loop while a held call keeps it from going idle, until `done` holds.
    static bool runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            platform::RunLoop::main().runFor(0.1);
            platform::RunLoop::main().runUntilIdle(0.05);
        }
        return done();
    }
    // The latest page the registry made under the name.
    static const KibPageRegistry::Record* lastMade(const std::string& name) {
        const auto& made = KibPageRegistry::shared().madePages();
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (it->className == name) return &*it;
        return nullptr;
    }
    bool shows(const std::string& text) { return driver.screen().find(text) != std::string::npos; }

    std::shared_ptr<ZoneRootViewController> root;
};

}  // namespace community::test
