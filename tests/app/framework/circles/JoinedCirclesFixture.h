/*
 * Sets up tests of the joined circles list on top of the signed-in demo user. open() puts a page
 * on a new navigation stack and waits for its first answers, after which sent() gives the request
 * bodies the gateway recorded and headerText() the state text of the list's header.
 */
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CirclePageTest.h"
#include "app/framework/circles/KibJoinedCicleViewController.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace joined::test {

inline constexpr const char* kService = "kib.v2.operation.getmytrainlist";

// The list as another subsystem opens it, with the circle it opens noted instead of opened.
class OpeningJoinedPage : public KibJoinedCicleViewController {
  public:
    void gotoSubCircleWithCircleId(const std::string& circleId, const std::string& circleName,
                                   const std::string& categoryId,
                                   const std::string& categoryName) override {
        // Kept in argument order: circle id, circle name, category id, category name.
        opened.push_back({circleId, circleName, categoryId, categoryName});
    }
    void didsignupButtonClicked(const std::shared_ptr<platform::Object>& sender) override {
        ++scans;
    }
    std::vector<std::vector<std::string>> opened;
    int scans = 0;
};

class JoinedCirclesTest : public CirclePageTest {
  protected:
    void open(std::shared_ptr<KibJoinedCicleViewController> made, unsigned long type) {
        page = std::move(made);
        // The type is set before the push, so the page has it by the time it is shown.
        page->setContentType(type);
        nav = platform::make<platform::NavigationController>(root);
        window->setRootViewController(nav);
        nav->pushViewController(page, false);
        // Lets the answers in, then runs the clock for the length of a transition.
        pass(platform::ViewController::kTransitionDuration);
    }
    bool shows(const std::string& text) const { return driver.findText(text) != nullptr; }
    std::vector<nlohmann::json> sent() {
        std::vector<nlohmann::json> bodies;
        for (const auto& call : gateway().recorder().callsOf(kService)) {
            bodies.push_back(call.bodyJson);
        }
        return bodies;
    }
    // Needs an opened page, since it reads through `page`.
    std::string headerText() const { return page->tableView()->headerView()->stateLabel()->text(); }

    std::shared_ptr<platform::NavigationController> nav;
    std::shared_ptr<KibJoinedCicleViewController> page;
};

}  // namespace joined::test
