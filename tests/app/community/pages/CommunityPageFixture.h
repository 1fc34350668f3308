/*
 * Signs the demo user in, chooses a circle, shows a page in a window and then reads back what the
 * page caused. Tests call show() first, act through the driver or on the page itself, and let the
 * main loop run with advance(). Results come from the payloads the demo gateway recorded and from
 * the history of the status overlay. The circle and category live in the shared ZoneMenuManager,
 * which pages and tests both use.
 */
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/community/ZoneMenuManager.h"
#include "app/community/model/ZoneTopic.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/navigation/JixNavigationController.h"
#include "app/support/GatewayFixture.h"
#include "demo/gateway/GatewaySite.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/TextReading.h"
#include "platform/ui/Driver.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"
#include "platform/ui/Window.h"

namespace community::test {

using json = nlohmann::json;
using Topics = std::vector<std::shared_ptr<ZoneTopic>>;

// The demo user 10001 signed in, the circle context on c1001 and a window whose navigation
// controller shows the page under test.
class CommunityPageFixture : public gateway::test::GatewayFixture {
  protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        startSignedIn("10001");
        openCircle("c1001");
    }
    // The manager is shared, so a category chosen earlier has to be cleared along with the change
    // of circle.
    static void openCircle(const std::string& circleId) {
        auto menu = ZoneMenuManager::shared();
        menu->setCircleId(circleId);
        menu->setCategoryId(std::nullopt);
        menu->setCategoryName(std::nullopt);
    }
    // Makes the page the root of a new navigation controller and window, then lets its first load
    // finish. A second call replaces nav and window, which lets a test open a fresh page the way a
    // returning user would.
    template <class Page>
    std::shared_ptr<Page> show(std::shared_ptr<Page> page) {
        nav = platform::make<JixNavigationController>(page);
        window = std::make_shared<platform::Window>();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        advance();
        return page;
    }
    static std::vector<std::string> idsOf(const Topics& topics) {
        std::vector<std::string> ids;
        // A topic without a readable id gives "", so positions in the result still match the rows.
        for (const auto& topic : topics)
            ids.push_back(platform::Json::text(topic->topicId()).value_or(""));
        return ids;
    }
    // The payloads the demo received for a service, oldest first.
    std::vector<json> sent(const std::string& service) {
        std::vector<json> payloads;
        for (const auto& call : gateway().recorder().callsOf(service))
            payloads.push_back(call.bodyJson);
        return payloads;
    }
    // Every status overlay shown so far, as "text" or "text 2s" for a timed one.
    static std::vector<std::string> overlays() {
        // A record with the text "发布成功" and a duration of 1.5 becomes "发布成功 1.5s"; with duration 0
        // the text stands alone.
        std::vector<std::string> shown;
        auto* view = platform::StatusOverlay::current();
        if (!view) return shown;
        for (const auto& record : view->history()) {
            std::string line = record.text;
            if (record.duration > 0)
                line += " " + platform::TextReading::numberText(record.duration) + "s";
            shown.push_back(line);
        }
        return shown;
    }

    platform::Driver driver;
    // Null until show() has run.
    std::shared_ptr<JixNavigationController> nav;
    std::shared_ptr<platform::Window> window;
};

}  // namespace community::test
