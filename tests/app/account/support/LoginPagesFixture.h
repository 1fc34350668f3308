#pragma once

#include <memory>
#include <optional>
#include <string>

#include "account/LoginConfigMode.h"
#include "account/Tovra.h"
#include "account/core/TovraGlobalDataManager.h"
#include "account/pages/TovraHTMLLoadViewController.h"
#include "demo/account/AccountSite.h"
#include "demo/operator/OperatorGatewaySite.h"
#include "platform/net/NetworkSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "tests/app/account/support/AccountServiceFixture.h"

namespace account::test {

// An application whose delegate has a main window, as the app's does after launch.
class WindowedDelegate : public platform::ApplicationDelegate {
  public:
    WindowedDelegate() {
        window_->setRootViewController(platform::make<platform::ViewController>());
        window_->makeKeyAndVisible();
    }
    std::shared_ptr<platform::Window> window() const override { return window_; }

  private:
    std::shared_ptr<platform::Window> window_ = platform::make<platform::Window>();
};

// One outcome of a login, as the host's callbacks saw it.
struct LoginOutcome {
    std::optional<nlohmann::ordered_json> result;
    std::optional<TovraError> error;
    int calls = 0;
};

// The module's login pages against the demo account service and operator: the module
// initialised as the app's sign-on page does it, the app's window in place, Wi-Fi on.
class LoginPagesFixture : public AccountServiceFixture {
  protected:
    void SetUp() override {
        AccountServiceFixture::SetUp();
        startDemo();
        appDelegate = std::make_shared<WindowedDelegate>();
        platform::Application::sharedApplication().setDelegate(
            std::weak_ptr<platform::ApplicationDelegate>(appDelegate));
    }
    void TearDown() override {
        platform::Application::sharedApplication().setDelegate(nullptr);
        AccountServiceFixture::TearDown();
    }
    void init() {
        Tovra::initWithSelfKey(clientKey, clientSecret, "岚桥 学苑");
        settle();
    }
    // The login the app's sign-on page asks for.
    static std::shared_ptr<LoginConfigMode> appConfig() {
        auto config = LoginConfigMode::initDefaultConfig();
        config->setLoginWay("zm");
        config->setAccountType("mobile");
        config->setHideTop(true);
        config->setBasicLoginTxt("");
        return config;
    }
    void login(LoginOutcome& out, std::shared_ptr<LoginConfigMode> config = appConfig()) {
        Tovra::login(
            config, nullptr,
            [&out](const nlohmann::ordered_json& result) {
                out.result = result;
                ++out.calls;
            },
            [&out](const TovraError& error) {
                out.error = error;
                ++out.calls;
            });
        advance(1);
    }
    // The page in the module's window, or null.
    static std::shared_ptr<TovraHTMLLoadViewController> page() {
        auto window = TovraGlobalDataManager::sharedAppKey()->tmpWindow();
        if (!window) return nullptr;
        auto navigation =
            std::dynamic_pointer_cast<platform::NavigationController>(window->rootViewController());
        if (!navigation || navigation->viewControllers().empty()) return nullptr;
        return std::dynamic_pointer_cast<TovraHTMLLoadViewController>(
            navigation->viewControllers().front());
    }
    static std::string pageText() {
        auto shown = page();
        return shown ? webText(shown->webView()) : "";
    }
    static std::string webText(const std::shared_ptr<platform::WebView>& view) {
        if (!view) return "";
        std::string text;
        for (const auto& line : view->screenLines()) text += line + "\n";
        return text;
    }
    // The app's own page, the one a host hands the module as controller.
    std::shared_ptr<platform::ViewController> hostPage() const {
        return appDelegate->window()->rootViewController();
    }
    // The module's page presented over it in a navigation controller, or null.
    template <class Page>
    std::shared_ptr<Page> presentedPage() const {
        auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(
            hostPage()->presentedViewController());
        if (!navigation || navigation->viewControllers().empty()) return nullptr;
        return std::dynamic_pointer_cast<Page>(navigation->viewControllers().front());
    }
    void command(const std::string& line) {
        const auto result = demo().command(line);
        ASSERT_TRUE(result.ok) << line << ": " << result.text;
    }
    demo::OperatorGatewaySite& operatorGateway() {
        return static_cast<demo::OperatorGatewaySite&>(*demo().site("operatorGateway"));
    }
    static void network(bool wifi, std::optional<std::string> cellular) {
        auto& settings = platform::net::NetworkSettings::shared();
        settings.setWiFi(wifi);
        ASSERT_TRUE(settings.setCellular(std::move(cellular)));
    }

    std::shared_ptr<WindowedDelegate> appDelegate;
    platform::Driver driver;
};

}  // namespace account::test
