/*
 * Keeps a row of child pages and shows the selected one under a shared tab bar. Selection by
 * index, by page or by tap ends in one method, which records the new index and, when on screen,
 * runs a page transition that installs the new view. The container view calls back into the
 * controller at each layout, so bar and page frames are worked out in one place. While there are
 * tabs, the selected index must stay inside the list, since it is used without a range check.
 */
#include "platform/ui/TabBarController.h"

#include <algorithm>

#include "platform/ui/NavigationController.h"
#include "platform/ui/PageTransition.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

// The controller's root view. It can outlive the controller, so its back pointer is cleared on
// destruction and a later layout then does nothing.
class TabBarController::ContainerView : public View {
  public:
    explicit ContainerView(TabBarController* owner)
        : View(Screen::mainScreen().bounds()), owner_(owner) {}
    void layoutSubviews() override {
        if (owner_) owner_->layoutContents();
    }
    void detach() { owner_ = nullptr; }

  private:
    TabBarController* owner_;
};

TabBarController::TabBarController() : bar_(std::make_shared<TabBar>()) {
    bar_->owner_ = this;
}

TabBarController::~TabBarController() {
    bar_->owner_ = nullptr;
    // Only a loaded view can hold a pointer back to this controller.
    if (!isViewLoaded()) return;
    if (auto* container = dynamic_cast<ContainerView*>(view().get())) container->detach();
}

void TabBarController::loadView() {
    auto container = std::make_shared<ContainerView>(this);
    container->setAutoresizingMask(autoresizing::FlexibleWidth | autoresizing::FlexibleHeight);
    container->addSubview(bar_);
    setView(container);
}

bool TabBarController::onScreen() {
    return isViewLoaded() && view()->window();
}

ViewController* TabBarController::selectedViewController() const {
    return tabs_.empty() ? nullptr : tabs_[static_cast<std::size_t>(selected_)].get();
}

bool TabBarController::isTabBarShown() {
    // Only a navigation controller can ask for the bar to be hidden; other pages, or no page,
    // leave it shown.
    auto* nav = dynamic_cast<NavigationController*>(selectedViewController());
    return !(nav && nav->hidesBottomBar());
}

// For example, in a 320 by 480 view an opaque bar leaves the page 431 high, while a translucent or
// hidden one leaves it the full 480.
Rect TabBarController::contentFrame() {
    const Rect bounds = view()->bounds();
    if (!isTabBarShown() || bar_->isTranslucent()) return bounds;
    return {bounds.minX(), bounds.minY(), bounds.width(), bounds.height() - TabBar::kHeight};
}

void TabBarController::layoutContents() {
    const Rect bounds = view()->bounds();
    bar_->setFrame(
        {bounds.minX(), bounds.maxY() - TabBar::kHeight, bounds.width(), TabBar::kHeight});
    bar_->setHidden(!isTabBarShown());
    // A page whose view is not loaded yet is skipped here and gets its frame in installView.
    if (auto* page = selectedViewController(); page && page->isViewLoaded())
        page->view()->setFrame(contentFrame());
}

void TabBarController::installView(const std::shared_ptr<ViewController>& page) {
    const auto& v = page->view();
    v->setFrame(contentFrame());
    // Inserted below the bar so the page never covers it, and only when not already in this
    // container.
    if (v->superviewPointer() != view().get()) view()->insertSubview_belowSubview(v, bar_.get());
    view()->setNeedsLayout();
}

// Besides naming the selected page, this puts its view in place if the container is loaded.
std::vector<ViewController*> TabBarController::appearanceChildren() {
    if (tabs_.empty()) return {};
    if (isViewLoaded()) installView(tabs_[static_cast<std::size_t>(selected_)]);
    return {selectedViewController()};
}

// Keeps the selected page selected if it is in the new list, wherever it now stands: with B
// selected in A, B, C, the list C, B gives index 1. Otherwise the first tab is selected.
void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> pages,
                                          bool animated) {
    std::erase(pages, nullptr);
    auto old = tabs_.empty() ? nullptr : tabs_[static_cast<std::size_t>(selected_)];
    for (const auto& page : tabs_) {
        if (std::find(pages.begin(), pages.end(), page) != pages.end()) continue;
        // A leaving page is told before its view and parent link go; pages present in both lists
        // keep their parent and get no calls.
        page->willMoveToParentViewController(nullptr);
        if (page->isViewLoaded()) page->view()->removeFromSuperview();
        page->removeFromParentViewController();
    }
    for (const auto& page : pages) {
        if (page->parentViewController() == this) continue;
        addChildViewController(page);
        page->didMoveToParentViewController(this);
    }
    tabs_ = std::move(pages);
    const auto at = std::find(tabs_.begin(), tabs_.end(), old);
    selected_ = at != tabs_.end() ? at - tabs_.begin() : 0;
    // No transition is needed when the same page stays selected or the view is off screen.
    if (onScreen() && !tabs_.empty() && tabs_[static_cast<std::size_t>(selected_)] != old) {
        auto self = sharedFrom(this);
        auto shown = tabs_[static_cast<std::size_t>(selected_)];
        PageTransition::run(
            old ? PageTransition::Pages{old} : PageTransition::Pages{}, {shown}, false,
            [self, shown] { self->installView(shown); }, nullptr, nullptr);
    }
}

void TabBarController::show(long index) {
    // Choosing the current tab again changes nothing.
    if (index < 0 || index >= static_cast<long>(tabs_.size()) || index == selected_) return;
    auto old = tabs_[static_cast<std::size_t>(selected_)];
    auto shown = tabs_[static_cast<std::size_t>(index)];
    selected_ = index;
    if (!onScreen()) return;
    auto self = sharedFrom(this);
    PageTransition::run(
        {old}, {shown}, false, [self, shown] { self->installView(shown); },
        [self, old] {
            // The old page may have been selected again by the time this runs; its view must then
            // stay.
            if (old.get() != self->selectedViewController() && old->isViewLoaded())
                old->view()->removeFromSuperview();
        },
        nullptr);
}

void TabBarController::setSelectedIndex(long index) {
    show(index);
}

void TabBarController::setSelectedViewController(const ViewController* page) {
    auto at =
        std::find_if(tabs_.begin(), tabs_.end(), [&](const auto& p) { return p.get() == page; });
    if (at != tabs_.end()) show(at - tabs_.begin());
}

bool TabBarController::selectTabByUser(long index) {
    if (index < 0 || index >= static_cast<long>(tabs_.size())) return false;
    // Shares ownership, so the page survives even if the delegate replaces the tabs.
    auto page = tabs_[static_cast<std::size_t>(index)];
    auto d = delegate();
    if (d && !d->tabBarController_shouldSelectViewController(*this, *page)) return false;
    // Tapping the tab already shown does nothing here, yet the delegate is still told below.
    show(index);
    if (d) d->tabBarController_didSelectViewController(*this, *page);
    return true;
}

}  // namespace platform
