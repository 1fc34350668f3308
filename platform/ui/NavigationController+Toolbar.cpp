/*
 * Runs the controller's bottom toolbar, which is made the first time it is asked for.
 * setToolbarHidden() puts it in the view, fills it from the top page and then lays it out; until
 * the toolbar exists, the item and layout steps return without doing anything.
 */
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toolbar.h"

namespace platform {

namespace {
constexpr double kToolbarDuration = 0.2;
}  // namespace

Toolbar& NavigationController::toolbar() {
    if (!toolbar_) {
        toolbar_ = std::make_shared<Toolbar>();
        // Starts hidden, so merely asking for the toolbar does not show it.
        toolbar_->setHidden(true);
    }
    return *toolbar_;
}

void NavigationController::setToolbarHidden(bool hidden, bool animated) {
    toolbarHidden_ = hidden;
    Toolbar& bar = toolbar();
    // The toolbar can be made before the view is loaded, so it is attached here if it is not yet
    // in place.
    if (isViewLoaded() && bar.superviewPointer() != view().get()) view()->addSubview(toolbar_);
    updateToolbarItems(false);
    if (animated) {
        View::animateWithDuration(kToolbarDuration, [this] { layoutToolbar(); });
    } else {
        layoutToolbar();
    }
}

void NavigationController::updateToolbarItems(bool animated) {
    if (!toolbar_) return;
    ViewController* top = topViewController();
    toolbar_->setItems(top ? top->toolbarItems() : std::vector<std::shared_ptr<BarButtonItem>>{},
                       animated);
}

void NavigationController::layoutToolbar() {
    if (!toolbar_ || !isViewLoaded()) return;
    const Rect bounds = view()->bounds();
    toolbar_->setFrame(
        {bounds.minX(), bounds.maxY() - Toolbar::kHeight, bounds.width(), Toolbar::kHeight});
    toolbar_->setHidden(toolbarHidden_);
    // A page's view may have been inserted since, so the toolbar is raised again on each layout.
    if (!toolbarHidden_) view()->bringSubviewToFront(toolbar_.get());
}

}  // namespace platform
