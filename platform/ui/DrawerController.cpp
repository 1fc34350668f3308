/*
 * Slides a centre page aside to uncover a left or right page beneath it, by code or by gesture.
 * Gestures pass the mode checks and end in the open and close calls, which go through move(): it
 * sets the target side at once, animates layoutContents() and settles in finishMove(). Frames and
 * hidden flags are worked out afresh from the target side and the two widths, so a layout pass
 * during a motion aims at the same end state. Pages are swapped by replacePage(), with a
 * transition only where the change is in sight on screen.
 */
#include "platform/ui/DrawerController.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Color.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageTransition.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

// The root view, which hands each layout pass to the controller. Its back pointer is raw, and the
// view may be held by others longer than the controller lives, so the destructor clears it through
// detach().
class DrawerController::ContainerView : public View {
  public:
    explicit ContainerView(DrawerController* owner)
        : View(Screen::mainScreen().bounds()), owner_(owner) {}
    void layoutSubviews() override {
        if (owner_) owner_->layoutContents();
    }
    void detach() { owner_ = nullptr; }

  private:
    DrawerController* owner_;
};

// While a side is open the centre's own views take no touch: the wrapper takes it and closes
// the drawer when the close modes allow a tap.
class DrawerController::CenterContainer : public View {
  public:
    explicit CenterContainer(DrawerController* owner) : owner_(owner) {}
    std::shared_ptr<View> hitTest(Point point) override {
        // shownSide_ is the target of a motion, so the centre's views stop taking touches as soon
        // as an opening starts and take them again as soon as a closing starts.
        if (!owner_ || owner_->shownSide_ == DrawerSide::None) return View::hitTest(point);
        if (isHidden() || !isUserInteractionEnabled() || !pointInside(point)) return nullptr;
        return sharedFrom<View>(this);
    }
    bool receiveTap() override {
        return owner_ && owner_->performGesture(DrawerGesture::TapCenterView);
    }
    void detach() { owner_ = nullptr; }

  private:
    DrawerController* owner_;
};

DrawerController::DrawerController(std::shared_ptr<ViewController> center,
                                   std::shared_ptr<ViewController> leftDrawer,
                                   std::shared_ptr<ViewController> rightDrawer) {
    // The views come with loadView.
    center_ = std::move(center);
    left_ = std::move(leftDrawer);
    right_ = std::move(rightDrawer);
    for (const auto& page : {center_, left_, right_}) {
        if (!page) continue;
        addChildViewController(page);
        page->didMoveToParentViewController(this);
    }
}

DrawerController::~DrawerController() {
    if (auto* c = dynamic_cast<CenterContainer*>(centerContainer_.get())) c->detach();
    // Checked before view() is called, so that teardown does not ask for a view that was never
    // loaded.
    if (!isViewLoaded()) return;
    if (auto* container = dynamic_cast<ContainerView*>(view().get())) container->detach();
}

void DrawerController::loadView() {
    auto container = std::make_shared<ContainerView>(this);
    container->setAutoresizingMask(autoresizing::FlexibleWidth | autoresizing::FlexibleHeight);
    container->addSubview(centerContainerView());
    // The view must be set before installCenter(), which calls view() to request a layout.
    setView(container);
    applyLook();
    // A drawer page's view loads when its side first opens.
    if (center_) installCenter();
}

const std::shared_ptr<View>& DrawerController::centerContainerView() {
    // Built on first use, because the shadow can be set before the view loads. The dimming view
    // goes in here, so it is already in place when installCenter() inserts the centre page below
    // it.
    if (!centerContainer_) {
        centerContainer_ = std::make_shared<CenterContainer>(this);
        centerContainer_->setFrame(Screen::mainScreen().bounds());
        centerContainer_->addSubview(centerDimmingView());
    }
    return centerContainer_;
}

const std::shared_ptr<View>& DrawerController::centerDimmingView() {
    if (!dimming_) {
        dimming_ = std::make_shared<View>();
        dimming_->setBackgroundColor(Color::blackColor());
        dimming_->setAlpha(kDimmingAlpha);
        dimming_->setHidden(true);
    }
    return dimming_;
}

bool DrawerController::onScreen() {
    return isViewLoaded() && view()->window();
}

const std::shared_ptr<ViewController>& DrawerController::pageOf(DrawerSide side) const {
    // The result is a reference, so the case without a page needs a null pointer that outlives the
    // call.
    static const std::shared_ptr<ViewController> none;
    switch (side) {
        case DrawerSide::Left:
            return left_;
        case DrawerSide::Right:
            return right_;
        default:
            return none;
    }
}

double DrawerController::widthOf(DrawerSide side) const {
    return side == DrawerSide::Left ? leftWidth_ : side == DrawerSide::Right ? rightWidth_ : 0;
}

void DrawerController::setCenterViewController(std::shared_ptr<ViewController> page) {
    replacePage(center_, std::move(page), DrawerSide::None);
}

void DrawerController::setLeftDrawerViewController(std::shared_ptr<ViewController> page) {
    replacePage(left_, std::move(page), DrawerSide::Left);
}

void DrawerController::setRightDrawerViewController(std::shared_ptr<ViewController> page) {
    replacePage(right_, std::move(page), DrawerSide::Right);
}

// The slot is a reference to one of the three page members, and side None stands for the centre.
// The old page is copied out first, because writing the slot would drop the reference needed for
// its removal.
void DrawerController::replacePage(std::shared_ptr<ViewController>& slot,
                                   std::shared_ptr<ViewController> page, DrawerSide side) {
    if (slot == page) return;
    auto old = slot;
    if (old) old->willMoveToParentViewController(nullptr);
    if (page) addChildViewController(page);
    slot = page;
    const auto install = [side](DrawerController* d) {
        if (side == DrawerSide::None) {
            d->installCenter();
        } else {
            d->installDrawer(side);
        }
    };
    const auto removeOld = [old](DrawerController* d) {
        // The same page may by now sit in another slot, or be back in this one, since a transition
        // can run this step later. Its view then stays where it is.
        const bool stillHere = old == d->center_ || old == d->left_ || old == d->right_;
        if (old && old->isViewLoaded() && !stillHere) old->view()->removeFromSuperview();
    };
    const auto reparent = [old, page](DrawerController* d) {
        if (old) old->removeFromParentViewController();
        if (page) page->didMoveToParentViewController(d);
    };
    auto self = sharedFrom(this);
    // The centre counts as in sight even behind an open drawer. A drawer page counts only while
    // its side is the shown one; otherwise its view is left for installDrawer() to load on
    // opening.
    const bool inSight = side == DrawerSide::None || side == shownSide_;
    // Without a shared owner there is nothing to keep the controller alive through a transition,
    // so the swap is done on the spot, as it is off screen.
    if (!self || !onScreen() || !inSight) {
        removeOld(this);
        reparent(this);
        if (isViewLoaded() && inSight) install(this);
        return;
    }
    // The callbacks hold the controller through self, so it cannot go away while the transition
    // still has them.
    PageTransition::run(
        old ? PageTransition::Pages{old} : PageTransition::Pages{},
        page ? PageTransition::Pages{page} : PageTransition::Pages{}, false,
        [self, install] { install(self.get()); }, [self, removeOld] { removeOld(self.get()); },
        [self, reparent] { reparent(self.get()); });
}

void DrawerController::installCenter() {
    if (!center_) return;
    const auto& container = centerContainerView();
    const auto& v = center_->view();
    v->setFrame(container->bounds());
    v->setAutoresizingMask(autoresizing::FlexibleWidth | autoresizing::FlexibleHeight);
    // Repeated calls leave a view already in the wrapper where it is. A new one goes below the
    // dimming view, which would otherwise not cover it.
    if (v->superviewPointer() != container.get())
        container->insertSubview_belowSubview(v, centerDimmingView().get());
    view()->setNeedsLayout();
}

void DrawerController::installDrawer(DrawerSide side) {
    const auto& page = pageOf(side);
    if (!page || !isViewLoaded()) return;
    const auto& v = page->view();
    // Index 0 puts the drawer page behind the centre wrapper, which uncovers it by moving away.
    if (v->superviewPointer() != view().get()) view()->insertSubview(v, 0);
    // Reads shownSide_, so move() has to update that before it calls this.
    v->setHidden(side != shownSide_);
    view()->setNeedsLayout();
}

// The centre is shifted and keeps its full size. With bounds 320 wide and both widths 280, Left
// gives x = 280, leaving 40 points of the centre in view, and Right gives x = -280.
Rect DrawerController::centerFrame(DrawerSide side) {
    const Rect bounds = isViewLoaded() ? view()->bounds() : Screen::mainScreen().bounds();
    double x = bounds.minX();
    if (side == DrawerSide::Left) x += leftWidth_;
    if (side == DrawerSide::Right) x -= rightWidth_;
    return {x, bounds.minY(), bounds.width(), bounds.height()};
}

void DrawerController::layoutContents() {
    const Rect bounds = view()->bounds();
    // A page's view is placed only while it is loaded and still sits in the root view, so one that
    // was moved elsewhere keeps its frame.
    if (left_ && left_->isViewLoaded() && left_->view()->superviewPointer() == view().get()) {
        left_->view()->setFrame({bounds.minX(), bounds.minY(), leftWidth_, bounds.height()});
        left_->view()->setHidden(shownSide_ != DrawerSide::Left);
    }
    if (right_ && right_->isViewLoaded() && right_->view()->superviewPointer() == view().get()) {
        // Aligned to the right edge: bounds 320 wide and a width of 280 start it at x = 40.
        right_->view()->setFrame(
            {bounds.maxX() - rightWidth_, bounds.minY(), rightWidth_, bounds.height()});
        right_->view()->setHidden(shownSide_ != DrawerSide::Right);
    }
    const auto& container = centerContainerView();
    // The wrapper's frame is set before its bounds are read, so the page and the dimming view get
    // the new size.
    container->setFrame(centerFrame(shownSide_));
    const Rect inside = container->bounds();
    if (center_ && center_->isViewLoaded() &&
        center_->view()->superviewPointer() == container.get())
        center_->view()->setFrame(inside);
    // The member is used directly because centerContainerView() above has created it along with
    // the wrapper.
    dimming_->setFrame(inside);
    dimming_->setHidden(!(dimsCenter_ && shownSide_ != DrawerSide::None));
}

void DrawerController::applyLook() {
    Layer& layer = centerContainerView()->layer();
    if (showsShadow_) {
        layer.setShadowColor(Color::blackColor());
        layer.setShadowOpacity(0.8);
        layer.setShadowRadius(10);
        layer.setShadowOffset({0, 0});
    } else {
        layer.setShadowOpacity(0);
    }
}

void DrawerController::setShowsShadow(bool shows) {
    showsShadow_ = shows;
    applyLook();
}

void DrawerController::setDimsCenterWhenOpen(bool dims) {
    dimsCenter_ = dims;
    if (isViewLoaded()) layoutContents();
}

void DrawerController::setMaximumLeftDrawerWidth(double width) {
    // A negative width becomes 0; otherwise opening the side would push the centre the wrong way.
    leftWidth_ = std::max(0.0, width);
    if (isViewLoaded()) layoutContents();
}

void DrawerController::setMaximumRightDrawerWidth(double width) {
    rightWidth_ = std::max(0.0, width);
    if (isViewLoaded()) layoutContents();
}

std::vector<ViewController*> DrawerController::appearanceChildren() {
    std::vector<ViewController*> shown;
    if (!isViewLoaded()) return shown;
    if (center_) {
        // Views are put in place before their pages are reported, the centre first. A closed
        // drawer has no page for None and adds nothing.
        installCenter();
        shown.push_back(center_.get());
    }
    if (const auto& page = pageOf(shownSide_)) {
        installDrawer(shownSide_);
        shown.push_back(page.get());
    }
    return shown;
}

double DrawerController::durationFor(DrawerSide from, DrawerSide to) const {
    auto* self = const_cast<DrawerController*>(this);
    // The time follows the distance the centre travels. With both widths 280, opening one side
    // covers 280 points, and going from left straight to right covers 560, from x = 280 to x =
    // -280. The lower bound keeps short motions from being too brief, and applies to a width of 0
    // as well.
    const double distance = std::abs(self->centerFrame(from).minX() - self->centerFrame(to).minX());
    return std::max(distance / kAnimationVelocity, kMinimumAnimationDuration);
}

void DrawerController::openDrawerSide(DrawerSide side, bool animated, DrawerCompletion completion) {
    if (side == DrawerSide::None || !pageOf(side)) {
        // Posted to the main run loop rather than called here, so the completion does not run
        // inside the caller's own call. It reports false because nothing opened.
        if (completion) RunLoop::main().post([completion] { completion(false); });
        return;
    }
    move(side, animated, std::move(completion));
}

void DrawerController::closeDrawerAnimated(bool animated, DrawerCompletion completion) {
    move(DrawerSide::None, animated, std::move(completion));
}

void DrawerController::toggleDrawerSide(DrawerSide side, bool animated,
                                        DrawerCompletion completion) {
    // With a side open the argument is ignored: toggling the right side while the left is open
    // closes the left and does not switch over.
    if (shownSide_ == DrawerSide::None) {
        openDrawerSide(side, animated, std::move(completion));
    } else {
        closeDrawerAnimated(animated, std::move(completion));
    }
}

void DrawerController::move(DrawerSide to, bool animated, DrawerCompletion completion) {
    const DrawerSide from = shownSide_;
    // Compares with the target and not with the settled side, so asking again for a side that is
    // still sliding open answers true at once and starts no second motion.
    if (from == to) {
        if (completion) RunLoop::main().post([completion] { completion(true); });
        return;
    }
    // Each motion takes a new number, by which finishMove() tells whether a later one has replaced
    // it.
    const std::uint64_t generation = ++generation_;
    const bool visible = onScreen();
    if (visible) {
        // The leaving page is told before shownSide_ changes and the coming one after its view is
        // installed. With None at either end there is no page, and nothing is sent for it.
        if (const auto& leaving = pageOf(from)) leaving->beginAppearanceTransition(false, animated);
    }
    shownSide_ = to;
    if (isViewLoaded()) installDrawer(to);
    if (visible) {
        if (const auto& coming = pageOf(to)) coming->beginAppearanceTransition(true, animated);
    }
    auto self = sharedFrom(this);
    const double duration = animated ? durationFor(from, to) : 0;
    // A motion without animation takes the same path with a duration of 0, so layout, appearance
    // calls and completion stay in one place. The blocks hold self, which keeps the controller
    // alive until the motion ends.
    View::animateWithDuration(
        duration,
        [self] {
            if (self && self->isViewLoaded()) self->layoutContents();
        },
        [self, generation, from, to, completion = std::move(completion)](bool) {
            if (self) self->finishMove(generation, from, to, completion);
        });
}

void DrawerController::finishMove(std::uint64_t generation, DrawerSide from, DrawerSide to,
                                  const DrawerCompletion& completion) {
    // Pages keep their own appearance state, so ending a transition that a later motion turned
    // around does nothing.
    for (DrawerSide side : {from, to}) {
        if (const auto& page = pageOf(side)) page->endAppearanceTransition();
    }
    // If a close (number 2) starts before an opening (number 1) has ended, the opening finds 1
    // against 2, leaves openSide_ alone and reports false. The close then matches, records None
    // and reports true.
    const bool current = generation == generation_;
    if (current) {
        openSide_ = to;
        if (isViewLoaded()) layoutContents();
    }
    if (completion) completion(current);
}

bool DrawerController::allowsOpen(DrawerGesture gesture) const {
    namespace m = open_drawer_gesture_mode;
    switch (gesture) {
        case DrawerGesture::PanNavigationBar:
            return openModes_ & m::PanningNavigationBar;
        case DrawerGesture::PanCenterView:
            return openModes_ & m::PanningCenterView;
        case DrawerGesture::BezelPanCenterView:
            // A pan from the edge is also a pan on the centre, so either mode bit allows it.
            // allowsClose() treats it the same way.
            return openModes_ & (m::PanningCenterView | m::BezelPanningCenterView);
        // Taps and pans on the drawer page can close a drawer but not open one.
        default:
            return false;
    }
}

bool DrawerController::allowsClose(DrawerGesture gesture) const {
    namespace m = close_drawer_gesture_mode;
    switch (gesture) {
        case DrawerGesture::PanNavigationBar:
            return closeModes_ & m::PanningNavigationBar;
        case DrawerGesture::PanCenterView:
            return closeModes_ & m::PanningCenterView;
        case DrawerGesture::BezelPanCenterView:
            return closeModes_ & (m::PanningCenterView | m::BezelPanningCenterView);
        case DrawerGesture::PanDrawerView:
            return closeModes_ & m::PanningDrawerView;
        case DrawerGesture::TapNavigationBar:
            return closeModes_ & m::TapNavigationBar;
        case DrawerGesture::TapCenterView:
            return closeModes_ & m::TapCenterView;
    }
    return false;
}

// Returns whether the gesture started a motion. The side is the one a pan would open, and taps
// ignore it.
bool DrawerController::performGesture(DrawerGesture gesture, DrawerSide side) {
    const bool tap =
        gesture == DrawerGesture::TapNavigationBar || gesture == DrawerGesture::TapCenterView;
    if (tap) {
        if (shownSide_ == DrawerSide::None || !allowsClose(gesture)) return false;
        closeDrawerAnimated(true, nullptr);
        return true;
    }
    // Switching the pan recognizer off stops pans only, as taps have been dealt with above.
    if (!pan_->isEnabled()) return false;
    if (shownSide_ == DrawerSide::None) {
        if (side == DrawerSide::None || !pageOf(side) || !allowsOpen(gesture)) return false;
        openDrawerSide(side, true, nullptr);
        return true;
    }
    // With the left side open, a pan towards Left changes nothing, while Right or None closes it.
    // Reaching the right side takes a second pan.
    if (side == shownSide_ || !allowsClose(gesture)) return false;
    closeDrawerAnimated(true, nullptr);
    return true;
}

}  // namespace platform
