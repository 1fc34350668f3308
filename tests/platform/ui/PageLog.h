/*
 * Gives tests a page that appends its lifecycle calls to a log several pages can share, so one
 * vector shows the order of calls across them. The two disappear calls also note how the page
 * stands to its navigation stack: the first stores whether there was a navigation controller, and
 * the second compares that with what it finds later.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace platform {

// A page that writes every lifecycle call into a shared log as "<name>.<call>".
class LogPage : public ViewController {
  public:
    LogPage(std::string name, std::shared_ptr<std::vector<std::string>> log)
        : name_(std::move(name)), log_(std::move(log)) {}
    ~LogPage() override { add("dealloc"); }

    void viewDidLoad() override { add("viewDidLoad"); }
    void viewWillAppear(bool) override { add("viewWillAppear"); }
    void viewDidAppear(bool) override { add("viewDidAppear"); }
    void viewWillDisappear(bool) override {
        // What a page asks while it leaves: is it still on its navigation stack?
        auto* nav = navigationController();
        bool onStack = false;
        if (nav) {
            for (const auto& p : nav->viewControllers()) onStack = onStack || p.get() == this;
        }
        leavingNavigation_ = nav != nullptr;
        // A popped page still has its controller here but is gone from the list; a page covered by
        // a push is still listed and gets no suffix.
        add(std::string("viewWillDisappear") + (nav && !onStack ? " (popped)" : ""));
    }
    void viewDidDisappear(bool) override {
        // Without the stored flag, a page that never had a navigation controller would look as if
        // it had just left one.
        const bool left = leavingNavigation_ && !navigationController();
        add(std::string("viewDidDisappear") + (left ? " (no nav)" : ""));
    }
    void didMoveToParentViewController(ViewController* parent) override {
        add(parent ? "didMoveToParent" : "didMoveToNoParent");
    }
    const std::string& name() const { return name_; }

  private:
    void add(const std::string& call) { log_->push_back(name_ + "." + call); }
    std::string name_;
    bool leavingNavigation_ = false;
    std::shared_ptr<std::vector<std::string>> log_;
};

}  // namespace platform
