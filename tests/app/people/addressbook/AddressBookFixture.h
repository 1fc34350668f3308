#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/framework/navigation/JixNavigationController.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/KibUser.h"
#include "app/gateway/model/KibUserList.h"
#include "app/support/GatewayFixture.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"
#include "platform/ui/Window.h"

namespace people::test {

// The demo user signed in on the demo, a window with the app's navigation stack over a plain page,
// on which a test pushes the address book pages of a demo class.
class AddressBookFixture : public gateway::test::GatewayFixture {
  protected:
    static constexpr const char* kUser = "10001";
    static constexpr const char* kMembers = "kib.user.listbyuseridandtrainid";
    static constexpr const char* kGroups = "kib.usergroup.usergrouplist";
    static constexpr const char* kUpdate = "kib.user.updatetrainuserinfo";

    void SetUp() override {
        GatewayFixture::SetUp();
        startSignedIn(kUser);
        platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
        nav = platform::make<JixNavigationController>(platform::make<platform::ViewController>());
        window = std::make_shared<platform::Window>();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        settle();
    }
    void TearDown() override {
        window.reset();
        nav.reset();
        GatewayFixture::TearDown();
    }

    // The demo's class as the class home hands it on, with the viewer's role in it.
    static std::shared_ptr<KibClass> course(const std::string& id, long long role) {
        auto klass = makeModel<KibClass>(nlohmann::json{{"class_id", id}});
        klass->setUserRoleCode(role);
        return klass;
    }
    // A member record as the member list gives it.
    static std::shared_ptr<KibUser> member(const nlohmann::json& fields) {
        return makeModel<KibUser>(fields);
    }
    template <class Page>
    Page* push(std::shared_ptr<Page> page) {
        nav->pushViewController(page, false);
        advance();
        platform::WorkQueue::drainAll();
        advance();
        return dynamic_cast<Page*>(nav->topViewController());
    }

    std::string screen() const { return platform::ScreenText(driver).text(); }
    bool shows(const std::string& text) const { return screen().find(text) != std::string::npos; }
    ::testing::AssertionResult done(const platform::DriverResult& result) {
        advance();
        platform::WorkQueue::drainAll();
        advance();
        if (result.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << result.message << "\n" << screen();
    }
    // Every status overlay shown so far, "kind text".
    static std::vector<std::string> overlays() {
        std::vector<std::string> out;
        auto* overlay = platform::StatusOverlay::current();
        if (!overlay) return out;
        for (const auto& record : overlay->history()) {
            const char* kind = record.kind == platform::StatusOverlayKind::Error     ? "error "
                               : record.kind == platform::StatusOverlayKind::Success ? "success "
                               : record.kind == platform::StatusOverlayKind::Info    ? "info "
                                                                                     : "busy ";
            out.push_back(kind + record.text);
        }
        return out;
    }
    std::vector<nlohmann::json> sent(const std::string& service) {
        std::vector<nlohmann::json> bodies;
        for (const auto& call : gateway().recorder().callsOf(service)) {
            bodies.push_back(call.bodyJson);
        }
        return bodies;
    }

    platform::Driver driver;
    std::shared_ptr<platform::NavigationController> nav;
    std::shared_ptr<platform::Window> window;
};

}  // namespace people::test
