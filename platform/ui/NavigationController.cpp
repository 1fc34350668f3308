/*
 * Keeps a stack of pages and shows the top one beneath the bar. Push, pop and setViewControllers
 * change the stack first, mark the moving pages and ask the bar for a layout. Off screen, settle()
 * then finishes the parent bookkeeping at once; on screen, transition() or customTransition()
 * swaps the views and calls settle() from a later callback. The code that runs during a transition
 * thus sees the new stack, while the leaving pages still have their parent.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PageTransition.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

// Lays the bar and the top page's view out whenever its size changes.
class NavigationController::ContainerView : public View {
  public:
    explicit ContainerView(NavigationController* owner)
        : View(Screen::mainScreen().bounds()), owner_(owner) {}
    void layoutSubviews() override {
        if (owner_) owner_->layoutContents();
    }
    // The view is shared and may outlive the controller; once detached, its layout does nothing.
    void detach() { owner_ = nullptr; }

  private:
    NavigationController* owner_;
};

// The back swipe's answers while no page has set its own delegate.
class NavigationController::PopGestureAnswers : public GestureRecognizerDelegate {
  public:
    explicit PopGestureAnswers(NavigationController* owner) : owner_(owner) {}
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override {
        // Over the root there is nothing to go back to, so the swipe is turned down before it
        // starts.
        return owner_ && owner_->stack_.size() > 1;
    }
    void detach() { owner_ = nullptr; }

  private:
    NavigationController* owner_;
};

NavigationController::NavigationController()
    : bar_(std::make_shared<NavigationBar>()),
      interactivePop_(make<ScreenEdgePanGestureRecognizer>()),
      popAnswers_(std::make_shared<PopGestureAnswers>(this)) {
    // The bar reads its items through this pointer, which the destructor clears.
    bar_->owner_ = this;
    interactivePop_->setEdges(rect_edge::Left);
    interactivePop_->setDelegate(popAnswers_);
    interactivePop_->addTarget(this, [this](GestureRecognizer& g) { handleInteractivePop(g); });
}

void NavigationController::handleInteractivePop(GestureRecognizer& recognizer) {
    // Nothing follows the finger while it moves: the swipe is judged once, when it ends. A
    // cancelled one pops nothing.
    if (recognizer.state() != GestureRecognizerState::Ended || !isViewLoaded()) return;
    const auto& pan = static_cast<ScreenEdgePanGestureRecognizer&>(recognizer);
    // A page's own delegate may let the swipe begin over the root: there is nothing to pop.
    if (stack_.size() < 2) return;
    // Distance alone decides. On a view 320 wide, a swipe ending at 160 pops and one ending at 159
    // does not.
    if (pan.translationInView(view().get()).x >= view()->bounds().width() / 2)
        popViewControllerAnimated(true);
}

// The view is not loaded yet, so the root joins without a transition and is told of its parent
// straight away. A null root leaves an empty stack.
NavigationController::NavigationController(std::shared_ptr<ViewController> root)
    : NavigationController() {
    if (!root) return;
    // Copied once, here: a later change of the root's title does not reach the tab bar item
    // through this code.
    if (!root->title().empty()) tabBarItem().setTitle(root->title());
    addChildViewController(root);
    stack_.push_back(root);
    root->didMoveToParentViewController(this);
}

// The bar, the swipe's delegate, the recognizer and the container are shared objects that others
// may still hold, so each one's way back to this controller is cut.
NavigationController::~NavigationController() {
    bar_->owner_ = nullptr;
    popAnswers_->detach();
    interactivePop_->removeTarget(this);
    if (!isViewLoaded()) return;
    // The cast fails harmlessly when a subclass has loaded a view of another type.
    if (auto* container = dynamic_cast<ContainerView*>(view().get())) container->detach();
}

void NavigationController::loadView() {
    auto container = std::make_shared<ContainerView>(this);
    container->setAutoresizingMask(autoresizing::FlexibleWidth | autoresizing::FlexibleHeight);
    container->addSubview(bar_);
    container->addGestureRecognizer(interactivePop_);
    setView(container);
}

// Being loaded is not enough: the view must also be in a window. This decides between a transition
// and an immediate settle().
bool NavigationController::onScreen() {
    return isViewLoaded() && view()->window();
}

ViewController* NavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back().get();
}

ViewController* NavigationController::visibleViewController() const {
    ViewController* top = topViewController();
    if (!top) return nullptr;
    // Follows the chain to its end: if the top page presents one page and that presents another,
    // the last one is returned.
    ViewController* shown = top;
    while (auto presented = shown->presentedViewController()) shown = presented.get();
    return shown;
}

bool NavigationController::contains(const ViewController* page) const {
    return std::any_of(stack_.begin(), stack_.end(),
                       [&](const auto& p) { return p.get() == page; });
}

// With a visible opaque bar in bounds of 320 by 480 and the status bar showing, the top is 20 + 44
// = 64 and the page gets 416 of height. A hidden or translucent bar leaves it the full bounds.
Rect NavigationController::contentFrame() {
    const Rect bounds = view()->bounds();
    if (barHidden_ || bar_->isTranslucent()) return bounds;
    const double statusBar =
        Application::sharedApplication().isStatusBarHidden() ? 0 : kStatusBarHeight;
    const double top = statusBar + NavigationBar::kHeight;
    return {bounds.minX(), bounds.minY() + top, bounds.width(), bounds.height() - top};
}

void NavigationController::layoutContents() {
    const Rect bounds = view()->bounds();
    const double statusBar =
        Application::sharedApplication().isStatusBarHidden() ? 0 : kStatusBarHeight;
    bar_->setFrame(
        {bounds.minX(), bounds.minY() + statusBar, bounds.width(), NavigationBar::kHeight});
    bar_->setHidden(barHidden_);
    // In mid-transition the new top may not be in the container yet; its view is then left alone,
    // and installView() gives it its frame.
    if (ViewController* top = topViewController();
        top && top->isViewLoaded() && top->view()->superviewPointer() == view().get())
        top->view()->setFrame(contentFrame());
    layoutToolbar();
}

// Puts the page's view in the container with its final frame, below the bar so that the bar stays
// visible and touchable. A view already there keeps its place among its siblings. The toolbar
// items are taken from the top of the stack, not from the page passed in.
void NavigationController::installView(const std::shared_ptr<ViewController>& page) {
    const auto& v = page->view();
    v->setFrame(contentFrame());
    if (v->superviewPointer() != view().get()) view()->insertSubview_belowSubview(v, bar_.get());
    updateToolbarItems(false);
}

std::vector<ViewController*> NavigationController::appearanceChildren() {
    if (stack_.empty()) return {};
    // The top page's view goes in before the page is handed back, so it is already in the
    // container when its appearance calls come.
    if (isViewLoaded()) installView(stack_.back());
    return {stack_.back().get()};
}

// Ends the moves that push, pop or setViewControllers began, both off screen and at the end of a
// transition. Leaving pages lose their view's place, then their parent, then the moving flag;
// arriving pages drop the flag before they are told they have moved.
void NavigationController::settle(ViewController* nav, const Pages& leaving,
                                  const Pages& arriving) {
    for (const auto& page : leaving) {
        // A view that has gone to another parent meanwhile is not touched.
        if (page->isViewLoaded() && page->view()->superviewPointer() == nav->view().get())
            page->view()->removeFromSuperview();
        page->removeFromParentViewController();
        page->setMovingFromParent(false);
    }
    for (const auto& page : arriving) {
        page->setMovingToParent(false);
        page->didMoveToParentViewController(nav);
    }
}

// Expects the stack to be changed already. When the old and new top are the same page, no page is
// passed as disappearing or appearing, yet the callbacks still run, so pages swapped beneath the
// top are settled too.
void NavigationController::transition(const std::shared_ptr<ViewController>& from,
                                      const std::shared_ptr<ViewController>& to, bool animated,
                                      Pages leaving, Pages arriving) {
    // The callbacks hold this reference, so the controller lives until the transition is over.
    // They hold the delegate as well, so did-show goes to the one that got will-show even if it is
    // replaced in between.
    auto self = sharedFrom(this);
    auto d = delegate();
    const bool changes = from != to;
    if (animated && changes && from && to && d) {
        // The old top still being on the new stack means a push. Going from A, B to A, B, C keeps
        // B, so it is a push; going from A, B to A, C drops B and counts as a pop.
        const auto operation = contains(from.get()) ? NavigationControllerOperation::Push
                                                    : NavigationControllerOperation::Pop;
        if (auto animator = d->navigationController_animationControllerForOperation(
                *this, operation, *from, *to)) {
            customTransition(animator, from, to, std::move(leaving), std::move(arriving));
            return;
        }
    }
    PageTransition::run(
        changes && from ? Pages{from} : Pages{}, changes && to ? Pages{to} : Pages{}, animated,
        [self, to, animated, d] {
            // An emptied stack has no coming page, so nothing is installed and the delegate hears
            // nothing.
            if (!to) return;
            self->installView(to);
            if (d) d->navigationController_willShowViewController(*self, *to, animated);
        },
        [self, from, leaving, arriving] {
            // The old top leaves the container unless it is on top again.
            if (from && from->isViewLoaded() && from.get() != self->topViewController() &&
                from->view()->superviewPointer() == self->view().get())
                from->view()->removeFromSuperview();
            // Comes after the old view is out, and takes the parent away only now, so a leaving
            // page can still reach its controller during the change.
            settle(self.get(), leaving, arriving);
        },
        [self, to, animated, d] {
            if (to && d) d->navigationController_didShowViewController(*self, *to, animated);
        });
}

// Like transition(), but the animator gets the container and the final content frame and moves the
// views itself. The coming page is therefore installed after the animation rather than before it.
// Both pages must be non-null, which transition() checks.
void NavigationController::customTransition(
    const std::shared_ptr<ViewControllerAnimatedTransitioning>& animator,
    const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to,
    Pages leaving, Pages arriving) {
    auto self = sharedFrom(this);
    auto d = delegate();
    TransitionContextParts parts{from, to, view(), {}, contentFrame()};
    PageTransition::runCustom(
        {from}, {to}, animator, std::move(parts),
        [self, to, d] {
            if (d) d->navigationController_willShowViewController(*self, *to, true);
        },
        [self, from, to, leaving, arriving] {
            // The animator put the coming view where it liked: it goes under the bar.
            self->installView(to);
            // installView() does not reorder a view that is already in the container, so the order
            // is set here explicitly.
            self->view()->insertSubview_belowSubview(to->view(), self->bar_.get());
            if (from->isViewLoaded() && from.get() != self->topViewController() &&
                from->view()->superviewPointer() == self->view().get())
                from->view()->removeFromSuperview();
            settle(self.get(), leaving, arriving);
        },
        [self, to, d] {
            if (d) d->navigationController_didShowViewController(*self, *to, true);
        });
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> page, bool animated) {
    // A page can have one place at a time: null, a page already on this stack, a child of another
    // controller and a presented page are all refused with a warning, and the stack stays as it
    // was.
    if (!page || contains(page.get()) || page->parentViewController() ||
        page->presentingViewController()) {
        Application::sharedApplication().warn("Pushing a page that is already shown is refused.");
        return;
    }
    auto from = stack_.empty() ? nullptr : stack_.back();
    addChildViewController(page);
    stack_.push_back(page);
    // Set before the transition so that the page can tell during its appearance calls that it is
    // being pushed; settle() clears it.
    page->setMovingToParent(true);
    // The bar's items come from the stack, and nothing else tells the bar that the stack has
    // changed.
    bar_->setNeedsLayout();
    if (!onScreen()) {
        settle(this, {}, {page});
        return;
    }
    transition(from, page, animated, {}, {page});
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
    // The root is not popped: with fewer than two pages the result is null.
    if (stack_.size() < 2) return nullptr;
    auto popped = popToViewController(stack_[stack_.size() - 2].get(), animated);
    return popped.empty() ? nullptr : popped.back();
}

// Takes off everything above the given page and returns it, lowest first: on A, B, C, D, going to
// B returns C, D. A page that is not on the stack, or is already on top, changes nothing and gives
// an empty list.
std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const ViewController* page, bool animated) {
    auto it =
        std::find_if(stack_.begin(), stack_.end(), [&](const auto& p) { return p.get() == page; });
    if (it == stack_.end() || it + 1 == stack_.end()) return {};
    // Copied before the erase, so the popped pages stay alive through the transition and for the
    // caller.
    Pages popped(it + 1, stack_.end());
    auto from = stack_.back();
    stack_.erase(it + 1, stack_.end());
    for (const auto& p : popped) {
        p->willMoveToParentViewController(nullptr);
        p->setMovingFromParent(true);
    }
    bar_->setNeedsLayout();
    if (!onScreen()) {
        settle(this, popped, {});
        return popped;
    }
    transition(from, stack_.back(), animated, popped, {});
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(
    bool animated) {
    if (stack_.empty()) return {};
    return popToViewController(stack_.front().get(), animated);
}

// Compares the old stack with the new list: pages in both keep their parent and get no move calls,
// whatever their new position. The rest leave or arrive, and one transition runs from the old top
// to the new one.
void NavigationController::setViewControllers(Pages pages, bool animated) {
    std::erase(pages, nullptr);
    auto from = stack_.empty() ? nullptr : stack_.back();
    Pages leaving, arriving;
    for (const auto& old : stack_) {
        if (std::find(pages.begin(), pages.end(), old) != pages.end()) continue;
        old->willMoveToParentViewController(nullptr);
        old->setMovingFromParent(true);
        leaving.push_back(old);
    }
    for (const auto& page : pages) {
        // contains() must still see the old stack here, which is why the new list is stored after
        // this loop.
        if (contains(page.get())) continue;
        addChildViewController(page);
        page->setMovingToParent(true);
        arriving.push_back(page);
    }
    stack_ = std::move(pages);
    bar_->setNeedsLayout();
    auto to = stack_.empty() ? nullptr : stack_.back();
    if (!onScreen()) {
        settle(this, leaving, arriving);
        return;
    }
    transition(from, to, animated, leaving, arriving);
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    barHidden_ = hidden;
    // Before the view is loaded the flag alone is kept; layoutContents() reads it later.
    if (!isViewLoaded()) return;
    if (animated) {
        View::animateWithDuration(0.2, [this] { layoutContents(); });
    } else {
        layoutContents();
    }
}

// The whole stack counts, so a page pushed over one that hides the tab bar keeps it hidden until
// that lower page is gone.
bool NavigationController::hidesBottomBar() const {
    return std::any_of(stack_.begin(), stack_.end(),
                       [](const auto& p) { return p->hidesBottomBarWhenPushed(); });
}

}  // namespace platform
