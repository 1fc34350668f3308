#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/community/model/ZoneCircle.h"
#include "app/enrolment/SignupScanViewController.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/base/RootTemplateViewController.h"
#include "app/framework/circles/ZoneCertificationViewController.h"
#include "app/framework/navigation/JixNavigationController.h"
#include "app/session/UserDefault.h"
#include "app/support/GatewayFixture.h"
#include "app/training/MenusViewController.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/CaptureSession.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/Driver.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"
#include "platform/ui/Window.h"

namespace gateway::test {

// A signed-in user on the demo gateway with a root page at the bottom of the app's navigation
// controller (a home page, as the shell holds one), and the page kit's camera allowed.
class RootPageFixture : public GatewayFixture {
  public:
    static constexpr const char* kUser = "10001";
    // The services the root pages call.
    static constexpr const char* kJoin = "kib.v2.operation.joincircle";
    static constexpr const char* kCircleInfo = "kib.v2.operation.gettarinbasicinfobyid";
    static constexpr const char* kValidation = "kib.user.validation";

  protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        startSignedIn(kUser);
        platform::CaptureDevice::setAuthorizationStatus(platform::AuthorizationStatus::Authorized);
        root = makeRoot();
        nav = platform::make<JixNavigationController>(root);
        window = std::make_shared<platform::Window>();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        settle();
    }

    // The page at the bottom of the stack: a plain root page unless a test needs another kind.
    virtual std::shared_ptr<RootTemplateViewController> makeRoot() {
        return platform::make<RootTemplateViewController>();
    }

    // The scan button, then a code held in front of the camera.
    void scan(const std::string& text) {
        root->didsignupButtonClicked(nullptr);
        advance(0.4);
        ASSERT_TRUE(platform::CaptureSession::injectCode(text)) << "no capture reads " << text;
        advance();
    }

    // A page as the tests name it: one the page registry made by the class name it was asked
    // for, with its arguments (built or not), else by what it is.
    std::string nameOf(platform::ViewController* page) const {
        if (!page) return "none";
        if (page == root.get()) return "root";
        if (const auto* record = KibPageRegistry::shared().recordOf(page)) {
            nlohmann::json arguments = nlohmann::json::object();
            for (const auto& [key, value] : record->arguments) arguments[key] = value;
            return record->className + " " + arguments.dump();
        }
        if (dynamic_cast<SignupScanViewController*>(page)) return "SignupScanViewController";
        if (auto* c = dynamic_cast<ZoneCertificationViewController*>(page)) {
            const auto& circle = c->zoneCircle();
            return "ZoneCertificationViewController(" +
                   (circle ? circle->class_id().dump() + " " + circle->class_name().dump()
                           : std::string("no circle")) +
                   ")";
        }
        if (dynamic_cast<MenusViewController*>(page)) return "MenusViewController";
        if (auto* d = dynamic_cast<platform::DrawerController*>(page)) {
            const bool open = d->openSide() == platform::DrawerSide::Right;
            return std::string("drawer") + (open ? "(right open)" : "") + "[" +
                   nameOf(d->centerViewController().get()) + " | " +
                   nameOf(d->rightDrawerViewController().get()) + "]";
        }
        if (auto* n = dynamic_cast<platform::NavigationController*>(page)) return stackOf(*n);
        return "other";
    }
    std::string stackOf(const platform::NavigationController& navigation) const {
        std::string out = "nav[";
        for (const auto& page : navigation.viewControllers()) {
            if (out.size() > 4) out += " > ";
            out += nameOf(page.get());
        }
        return out + "]";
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

    // What the gateway received of the root pages' services: service → the payloads, in order.
    nlohmann::json callsSeen() {
        nlohmann::json seen = nlohmann::json::object();
        for (const auto& call : gateway().recorder().calls()) {
            if (call.service == kJoin || call.service == kCircleInfo ||
                call.service == kValidation || call.service == "kib.v2.topic.codeverify") {
                seen[call.service].push_back(call.bodyJson);
            }
        }
        return seen;
    }

    platform::Driver driver;
    std::shared_ptr<RootTemplateViewController> root;
    std::shared_ptr<JixNavigationController> nav;
    std::shared_ptr<platform::Window> window;
};

}  // namespace gateway::test
