#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/community/model/ZoneLink.h"
#include "app/community/model/ZoneOperation.h"
#include "app/framework/KibMainTabPresenter.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/base/ZoneRootViewController.h"
#include "app/framework/navigation/JixNavigationController.h"
#include "app/framework/pages/KibPlaceholderViewController.h"
#include "app/session/UserDefault.h"
#include "app/support/GatewayFixture.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Driver.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace router::test {

// The router page as the pages of the chain use it, with the circle's own home recorded instead
// of presented (that page belongs to the root page).
class RecordingRouter : public ZoneRootViewController {
  public:
    void gotoSubCircleWithCircleId(const std::string& circleId, const std::string& circleName,
                                   const std::string& categoryId,
                                   const std::string& categoryName) override {
        circleHomes.push_back(circleId + "|" + circleName + "|" + categoryId + "|" + categoryName);
    }
    std::vector<std::string> circleHomes;
};

// The application delegate as start-up will be, as far as the router uses it.
class ShellDelegate : public platform::ApplicationDelegate, public KibMainTabPresenter {
  public:
    void presentMainTabAnimated(bool animated) override { presented.push_back(animated); }
    std::vector<bool> presented;
};

// A signed-in demo user (10001) on the demo gateway, a member of c1001 and c2001, with the router
// page as the root of a navigation stack in the key window.
class RouterFixture : public gateway::test::GatewayFixture {
  protected:
    static constexpr const char* kUserId = "10001";
    static constexpr const char* kWebPage = "ZoneHomePageImgViewController";

    void SetUp() override {
        GatewayFixture::SetUp();
        startDemo();
        signIn(kUserId);
        auto user = UserDefault::sharedUser();
        user->setUserId(kUserId);
        user->setUserName("zhangwei");
        user->setUserCircles({"c1001", "c2001"});
        user->setAccountType(0);
        // The web page would load the address; the router's part ends with what it hands over.
        KibPageRegistry::shared().registerPage(
            kWebPage, [](const KibPageArguments& arguments, const KibPageLinks& links) {
                return platform::make<KibPlaceholderViewController>(kWebPage, arguments, links);
            });
        platform::Application::sharedApplication().setDelegate(
            platform::WeakRef<platform::ApplicationDelegate>(shell));
        window = std::make_shared<platform::Window>();
        router = platform::make<RecordingRouter>();
        nav = platform::make<JixNavigationController>(router);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        settle();
        gateway().recorder().clear();
    }

    static std::shared_ptr<ZoneOperation> operationWith(const std::string& linkText) {
        return makeModel<ZoneOperation>(nlohmann::json{{"linkUrl", linkText}});
    }

    // Hands the link to the router and lets every answer and page change come in.
    void jump(const std::string& linkText) { jumpWith(operationWith(linkText)); }
    void jumpWith(const std::shared_ptr<ZoneOperation>& operation) {
        router->handleJumpWith(operation);
        finish();
    }
    void finish() {
        settle();
        loop().runFor(platform::ViewController::kTransitionDuration);
        settle();
    }
    // The person types the code into the verification page on screen and confirms it.
    void enterCode(const std::string& code) {
        ASSERT_TRUE(driver.type(code));
        ASSERT_TRUE(driver.tap("确定"));
        finish();
    }
    static platform::RunLoop& loop() { return platform::RunLoop::main(); }

    // The page on screen: one the page registry made as its class name and arguments (built or
    // not), "-" for the router itself, else the page's own description.
    std::string opened() const {
        auto* page = driver.visiblePage();
        if (page == router.get()) return "-";
        // A tab inside a container the registry made is named by the container.
        for (auto* up = page; up && !KibPageRegistry::shared().recordOf(page);
             up = up->parentViewController()) {
            if (KibPageRegistry::shared().recordOf(up)) page = up;
        }
        if (const auto* record = KibPageRegistry::shared().recordOf(page)) {
            nlohmann::json arguments = nlohmann::json::object();
            for (const auto& [key, value] : record->arguments) arguments[key] = value;
            return record->className + " " + arguments.dump();
        }
        return page ? page->title() : "none";
    }
    // The services the gateway was asked for, in order; the class information that an opened
    // class home asks for itself, the topics an opened featured list asks for, and the topic
    // and reviews an opened topic page asks for are the pages', not the router's.
    std::vector<std::string> services() {
        static const std::set<std::string> pagesOwn = {
            "kib.class.new_classinfo", "kib.v2.topic.topiclist", "kib.v2.topic.particulars",
            "kib.v2.topic.reviewlist_addtid"};
        std::vector<std::string> names;
        for (const auto& call : gateway().recorder().calls()) {
            if (!pagesOwn.contains(call.service)) names.push_back(call.service);
        }
        return names;
    }
    nlohmann::json sentTo(const std::string& service) {
        auto calls = gateway().recorder().callsOf(service);
        return calls.empty() ? nlohmann::json() : calls.back().bodyJson;
    }
    // "kind text" of the status overlay's latest showing, empty when there was none.
    static std::string overlay() {
        auto* view = platform::StatusOverlay::current();
        if (!view || !view->last()) return "";
        return kindName(view->last()->kind) + " " + view->last()->text;
    }
    static std::string kindName(platform::StatusOverlayKind kind) {
        switch (kind) {
            case platform::StatusOverlayKind::Busy:
                return "busy";
            case platform::StatusOverlayKind::Success:
                return "success";
            case platform::StatusOverlayKind::Error:
                return "error";
            case platform::StatusOverlayKind::Info:
                return "info";
        }
        return "?";
    }
    static nlohmann::json userCircles() { return UserDefault::sharedUser()->userCircles(); }

    platform::Driver driver;
    std::shared_ptr<ShellDelegate> shell = std::make_shared<ShellDelegate>();
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<RecordingRouter> router;
    std::shared_ptr<JixNavigationController> nav;
};

}  // namespace router::test
