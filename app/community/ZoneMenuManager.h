#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Observable.h"

class WyxCircleHomeDrawerController;

// The circle open on screen: which circle and which category its screens show, and the drawer
// that hosts them. Main thread only.
class ZoneMenuManager {
  public:
    using Text = std::optional<std::string>;

    // Made with empty fields on first use; platform::SharedInstances::resetAll() drops it.
    static std::shared_ptr<ZoneMenuManager> shared();

    const Text& circleId() const { return circleId_; }
    void setCircleId(Text value) { circleId_ = std::move(value); }
    const Text& circleName() const { return circleName_; }
    void setCircleName(Text value) { circleName_ = std::move(value); }
    const Text& categoryId() const { return categoryId_.get(); }
    void setCategoryId(Text value) { categoryId_.set(std::move(value)); }
    // The lists that follow the chosen category watch this.
    platform::Observable<Text>& categoryIdObservable() { return categoryId_; }
    const Text& categoryName() const { return categoryName_; }
    void setCategoryName(Text value) { categoryName_ = std::move(value); }
    std::shared_ptr<WyxCircleHomeDrawerController> menuController() const {
        return menuController_.lock();
    }
    void setMenuController(const std::shared_ptr<WyxCircleHomeDrawerController>& controller) {
        menuController_ = controller;
    }

    // Opens the drawer's right side, animated.
    void showRightMenu();
    void cancelSearch();
    // Closes the drawer at once, then pops the top page of the drawer's navigation stack, or
    // dismisses the whole circle screen when it is that stack's only page.
    void popViewControllerAnimated(bool animated);

  private:
    Text circleId_;
    Text circleName_;
    platform::Observable<Text> categoryId_;
    Text categoryName_;
    std::weak_ptr<WyxCircleHomeDrawerController> menuController_;
};
