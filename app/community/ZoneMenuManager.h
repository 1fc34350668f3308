#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Observable.h"

class WyxCircleHomeDrawerController;

// The circle open on screen: which circle and which category its screens show, and the drawer
// that hosts them. The context belongs to the user signed in when it was written: once another
// user (or nobody) is signed in, every field reads as empty, so the next user's search and post
// never carry the last one's circle or category. Main thread only.
class ZoneMenuManager {
  public:
    using Text = std::optional<std::string>;

    // Made with empty fields on first use; platform::SharedInstances::resetAll() drops it.
    static std::shared_ptr<ZoneMenuManager> shared();

    const Text& circleId() { return current().circleId_; }
    void setCircleId(Text value) { current().circleId_ = std::move(value); }
    const Text& circleName() { return current().circleName_; }
    void setCircleName(Text value) { current().circleName_ = std::move(value); }
    const Text& categoryId() { return current().categoryId_.get(); }
    void setCategoryId(Text value) { current().categoryId_.set(std::move(value)); }
    // The lists that follow the chosen category watch this.
    platform::Observable<Text>& categoryIdObservable() { return current().categoryId_; }
    const Text& categoryName() { return current().categoryName_; }
    void setCategoryName(Text value) { current().categoryName_ = std::move(value); }
    std::shared_ptr<WyxCircleHomeDrawerController> menuController() {
        return current().menuController_.lock();
    }
    void setMenuController(const std::shared_ptr<WyxCircleHomeDrawerController>& controller) {
        current().menuController_ = controller;
    }

    // Opens the drawer's right side, animated.
    void showRightMenu();
    void cancelSearch();
    // Closes the drawer at once, then pops the top page of the drawer's navigation stack, or
    // dismisses the whole circle screen when it is that stack's only page.
    void popViewControllerAnimated(bool animated);

  private:
    // This context, first emptied when the signed-in user is no longer the one it belongs to.
    ZoneMenuManager& current();

    Text userId_;
    Text circleId_;
    Text circleName_;
    platform::Observable<Text> categoryId_;
    Text categoryName_;
    std::weak_ptr<WyxCircleHomeDrawerController> menuController_;
};
