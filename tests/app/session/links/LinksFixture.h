#pragma once

#include "app/framework/KibPageRegistry.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/community/model/ZoneCircle.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/circles/ZoneCertificationViewController.h"
#include "app/framework/pages/KibPlaceholderViewController.h"
#include "app/framework/shell/JixTabBarController.h"
#include "app/session/UserDefault.h"
#include "app/session/cipher/Base64codeFunc.h"
#include "app/session/cookies/CookieManager.h"
#include "app/session/delegate/KibAppDelegate.h"
#include "app/session/links/KibAppUrlManager.h"
#include "app/session/login/KibAutoLoginViewController.h"
#include "app/session/login/OrvLoginViewController.h"
#include "app/support/GatewayFixture.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"
#include "platform/ui/Window.h"

namespace links::test {

inline constexpr const char* kBundleId = "org.lanqiao.kib";
inline constexpr const char* kWeChatId = "wx5f3a9c2e7b1d4086";
inline constexpr const char* kCorvinId = "cv81d2e6a4c9f03b57";
// The demo's passport key: its passports' passwords are enciphered under it.
inline constexpr const char* kPassportKey = "Pq4wN7zL";
inline constexpr const char* kJoin = "kib.v2.operation.joincircle";

// The app launched on the demo servers with its login page up; signedIn() and shell() bring the
// session and the main shell as a login would.
class LinksFixture : public gateway::test::GatewayFixture {
  protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        startDemo();
        launch();
    }
    // The window and its pages go before the servers stop, so no web page keeps a connection
    // open that the servers would wait for.
    void TearDown() override {
        delegate.reset();
        GatewayFixture::TearDown();
    }

    // The sign-on form's captcha, which the demo's sign-on service and the app share.
    static constexpr const char* kCaptcha =
        "cHVQUYK9SYZX1chExu+G/6lDS79QiKvOvAcPFoduZkH20LQ+6spMgHT7VaR5";
    void configureDemo(demo::DemoConfig& config) override { config.captcha = kCaptcha; }

    void launch() {
        auto& settings = platform::Settings::shared();
        settings.set("sso.captcha", kCaptcha);
        settings.set("sso.domain", "velmar");
        settings.set("app.bundleIdentifier", kBundleId);
        settings.set("cipher.textKey", "Kx7Qm2Vr9Tb4");
        settings.set("cipher.passportKey", kPassportKey);
        settings.set("messenger.wechat.appId", kWeChatId);
        settings.set("messenger.corvin.appId", kCorvinId);
        signIn("10001");
        delegate = std::make_shared<KibAppDelegate>();
        app().setDelegate(delegate);
        app().launch(nullptr);
        advance();
        gateway().recorder().clear();
    }
    // A fresh process with the app on the login page, nobody signed in and no partner user.
    void relaunch() {
        delegate.reset();
        restart();
        CookieManager::cleanThirdUid();
        UserDefault::sharedUser()->clearUser();
        launch();
    }

    static platform::Application& app() { return platform::Application::sharedApplication(); }

    void signedIn(const std::string& userName = "zhangwei", bool outside = false) {
        auto user = UserDefault::sharedUser();
        user->setUserId(std::string("10001"));
        user->setUserName(userName);
        user->setIsOutter(std::string(outside ? "1" : "0"));
    }
    void shell() {
        signedIn();
        delegate->presentMainTab();
        advance();
    }

    bool open(const std::string& url) {
        const bool taken = app().handleOpenURL(url, "com.example.partner");
        advance();
        return taken;
    }

    platform::ViewController* root() const {
        return delegate->window() ? delegate->window()->rootViewController().get() : nullptr;
    }

    // The page as the tests name it: its kind, a placeholder with its arguments.
    static std::string nameOf(platform::ViewController* page) {
        if (!page) return "none";
        // A page the registry made, by its record: the same whether it is built yet or not.
        if (const auto* record = KibPageRegistry::shared().recordOf(page)) {
            nlohmann::json arguments = nlohmann::json::object();
            for (const auto& [key, value] : record->arguments) arguments[key] = value;
            const auto& title = page->navigationItem().title();
            const bool titled = !title.empty() && title != record->className;
            return record->className + " " + arguments.dump() + (titled ? " " + title : "");
        }
        if (auto* c = dynamic_cast<ZoneCertificationViewController*>(page)) {
            const auto& circle = c->zoneCircle();
            return "ZoneCertificationViewController " +
                   (circle ? circle->class_id().dump() + " " + circle->class_name().dump() : "");
        }
        if (auto* n = dynamic_cast<platform::NavigationController*>(page)) {
            std::string out = "nav[";
            for (const auto& inner : n->viewControllers()) out += nameOf(inner.get());
            return out + "]";
        }
        if (dynamic_cast<KibAutoLoginViewController*>(page)) return "autologin";
        if (dynamic_cast<OrvLoginViewController*>(page)) return "login";
        if (dynamic_cast<JixTabBarController*>(page)) return "shell";
        return "other";
    }
    std::string presented() const {
        return root() ? nameOf(root()->presentedViewController().get()) : "none";
    }

    // The partner user as stored, "uid|type" with "-" for a missing value.
    static std::string partner() {
        auto& defaults = platform::UserDefaults::standard();
        return defaults.stringForKey(CookieManager::kThirdUidKey).value_or("-") + "|" +
               defaults.stringForKey(CookieManager::kThirdTypeKey).value_or("-");
    }
    // A partner system's hand-off of a user: the payload is the uid and a time, coded with the
    // shared text key; Base64's padding is left off, as the partners send it.
    static std::string handOff(const std::string& uid) {
        auto code = Base64codeFunc::base64StringFromText(uid + "<<<20261215").value_or("");
        while (!code.empty() && code.back() == '=') code.pop_back();
        return std::string(kBundleId) + "://login,partner,user=" + code;
    }

    std::vector<std::string> alerts() const {
        const auto& all = app().alertLog();
        return {all.begin() + static_cast<long>(alertsBefore_), all.end()};
    }
    void markAlerts() { alertsBefore_ = app().alertLog().size(); }
    static std::vector<std::string> overlays() {
        std::vector<std::string> out;
        if (auto* overlay = platform::StatusOverlay::current()) {
            for (const auto& record : overlay->history()) out.push_back(record.text);
        }
        return out;
    }
    std::vector<std::string> joinsSeen() {
        std::vector<std::string> out;
        for (const auto& call : gateway().recorder().callsOf(kJoin)) {
            out.push_back(call.bodyJson.at(1).get<std::string>());
        }
        return out;
    }

    platform::Driver driver;
    std::shared_ptr<KibAppDelegate> delegate;

  private:
    std::size_t alertsBefore_ = 0;
};

}  // namespace links::test
