#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/community/model/ZoneCircle.h"
#include "app/community/model/ZoneOperation.h"
#include "app/framework/web/WyxKibWebViewController.h"
#include "app/framework/web/WyxProgressWebView.h"
#include "app/framework/web/ZoneHomePageImgViewController.h"
#include "app/session/UserDefault.h"
#include "app/session/cookies/KibLoginCookies.h"
#include "app/support/GatewayFixture.h"
#include "demo/community/CommunitySite.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace webpage::test {

// What the link router was asked to open.
struct Routed {
    std::vector<std::string> links;                            // handleJumpWith: linkUrl
    std::vector<std::pair<std::string, std::string>> circles;  // pushCircle: id, name
};

// The web pages with the link router's two entries recorded instead of followed (they belong to
// the router).
template <class Page>
class Recording : public Page {
  public:
    void handleJumpWith(const std::shared_ptr<ZoneOperation>& operation) override {
        const auto& link = operation ? operation->link() : nullptr;
        routed.links.push_back(link ? platform::Json::text(link->linkUrl()).value_or("") : "");
    }
    void pushCircle(const std::shared_ptr<ZoneCircle>& circle, const std::shared_ptr<ZoneCategory>&,
                    const std::shared_ptr<platform::ViewController>&) override {
        routed.circles.emplace_back(platform::Json::text(circle->class_id()).value_or(""),
                                    platform::Json::text(circle->class_name()).value_or(""));
    }
    Routed routed;
};
using RecordingWebPage = Recording<ZoneHomePageImgViewController>;
using RecordingKibWebPage = Recording<WyxKibWebViewController>;

// The demo servers with a signed-in user whose login cookies are kept, the community site as
// the organisation's one cookie host and its course pages as the course site, and a window
// whose navigation stack starts with a plain page.
class WebPageFixture : public gateway::test::GatewayFixture {
  protected:
    static constexpr const char* kLoginCookie = "JSESSIONID=demo-login";

    void SetUp() override {
        GatewayFixture::SetUp();
        startDemo();
        auto& settings = platform::Settings::shared();
        settings.set("web.cookieHosts", R"(["127.0.0.7"])");
        settings.set("courseSite.address", site() + "/kib/app/course");
        settings.set("sso.address", site() + "/sso");
        UserDefault::sharedUser()->setUserId("10001");
        signIn("10001");
        // As a sign-on's arrival at the gateway leaves it behind.
        platform::net::Cookie login{"JSESSIONID", "demo-login", "127.0.0.2"};
        KibLoginCookies::store({login}, "http://127.0.0.2/external-session/60001");
        window = std::make_shared<platform::Window>();
        nav = platform::make<platform::NavigationController>(
            platform::make<platform::ViewController>());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        settle();
    }
    void TearDown() override {
        window.reset();
        nav.reset();
        GatewayFixture::TearDown();
    }

    // The community site's address, and one of its web pages.
    std::string site() { return demo().site("community")->address(); }
    std::string pageUrl(const std::string& name) { return site() + "/kib/app/" + name + ".html"; }
    demo::CommunityWebPages& webPages() {
        return dynamic_cast<demo::CommunitySite&>(*demo().site("community")).webPages();
    }
    // The paths the community site's web pages were asked for, in order.
    std::vector<std::string> seenPaths() {
        std::vector<std::string> paths;
        for (const auto& request : webPages().requests()) paths.push_back(request.path);
        return paths;
    }

    // Pushes the page and lets its transition and its loads finish.
    template <class Page>
    void show(const std::shared_ptr<Page>& page) {
        nav->pushViewController(page, true);
        settleAll();
    }
    void settleAll() {
        platform::RunLoop::main().runFor(1.0);
        settle();
        platform::RunLoop::main().runFor(1.0);
    }

    platform::Driver driver;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::NavigationController> nav;
};

}  // namespace webpage::test
