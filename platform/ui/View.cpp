/*
 * Holds a view's geometry and runs its layout, display, hit testing and coordinate conversion.
 * Position is stored as a centre, bounds and a transform, and the frame is computed from them; a
 * changed size autoresizes the subviews and marks the view for layout. Marks set a flag on the
 * ancestors and ask the window for a render pass, and layoutIfNeeded and displayIfNeeded then
 * follow those flags down through passDown. Conversions between views go up to the root of one
 * tree and down from the root of the other.
 */
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ConstraintSolver.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

// How the flexible parts of one axis (margin before, size, margin after) share a change of the
// superview's size: in proportion to their current lengths, or equally when those are all zero.
// Returns the shares of the margin before and of the size.
std::pair<double, double> shareOfChange(double delta, bool flexBefore, double before, bool flexSize,
                                        double size, bool flexAfter, double after) {
    const double parts =
        (flexBefore ? before : 0) + (flexSize ? size : 0) + (flexAfter ? after : 0);
    const int count = int(flexBefore) + int(flexSize) + int(flexAfter);
    if (count == 0) return {0, 0};
    // For a delta of 30, a flexible margin of 10 and a flexible size of 20 get 10 and 20; if both
    // were 0 they would get 15 each. The share of the margin after is not returned, since it is
    // what remains.
    const auto part = [&](bool flex, double length) {
        if (!flex) return 0.0;
        return parts > 0 ? delta * length / parts : delta / count;
    };
    return {part(flexBefore, before), part(flexSize, size)};
}

}  // namespace

View::View() : layer_(std::make_shared<Layer>()) {
    layer_->view_ = this;
}

View::View(const Rect& frame) : View() {
    setFrame(frame);
}

// Subviews, constraints, recognisers and the layer can be held elsewhere and outlive the view, so
// their plain pointers to it are cleared.
View::~View() {
    layer_->detachFromOwner();
    for (auto& sub : subviews_) sub->superview_ = nullptr;
    for (auto& c : constraints_) c->first_ = nullptr;
    for (auto& g : gestureRecognizers_) g->view_ = nullptr;
}

Rect View::frame() const {
    // The rectangle is centred on the origin so that the transform acts about the view's centre.
    // Bounds of 40 × 20 with centre (50, 50) and no transform give the frame (30, 40, 40, 20).
    const Rect local(-bounds_.size.width / 2, -bounds_.size.height / 2, bounds_.size.width,
                     bounds_.size.height);
    if (transform_.isIdentity()) return local.offsetBy(center_.x, center_.y);
    return transform_.apply(local).offsetBy(center_.x, center_.y);
}

// Frame (10, 20, 100, 50) gives centre (60, 45) and size 100 × 50. Under a transform only the
// centre moves and the bounds keep their size. The bounds' origin is left alone in both cases.
void View::setFrame(const Rect& frame) {
    const Size old = bounds_.size;
    center_ = {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
    if (transform_.isIdentity()) bounds_.size = frame.size;
    if (bounds_.size != old) sizeChanged(old);
}

void View::setBounds(const Rect& bounds) {
    const Size old = bounds_.size;
    bounds_ = bounds;
    if (bounds_.size != old) sizeChanged(old);
}

void View::sizeChanged(Size oldSize) {
    autoresizeSubviews(oldSize);
    if (contentMode_ == ContentMode::Redraw) setNeedsDisplay();
    setNeedsLayout();
    boundsSizeDidChange(oldSize);
}

Color View::tintColor() const {
    for (const View* v = this; v; v = v->superview_) {
        if (v->tintColor_) return *v->tintColor_;
    }
    return Color::fromRGB255(0, 122, 255);
}

void View::setTintColor(std::optional<Color> color) {
    tintColor_ = color;
}

bool View::clipsToBounds() const {
    return layer_->masksToBounds();
}

void View::setClipsToBounds(bool clips) {
    layer_->setMasksToBounds(clips);
}

// Tags start at 0, so looking for 0 returns this view itself unless it was given another tag.
std::shared_ptr<View> View::viewWithTag(long tag) {
    if (tag_ == tag) return sharedFrom(this);
    for (const auto& sub : subviews_) {
        if (auto found = sub->viewWithTag(tag)) return found;
    }
    return nullptr;
}

std::shared_ptr<View> View::hitTest(Point point) {
    // This tests alpha_, not the presentation alpha, so a view fading out to 0 stops taking
    // touches at once. A point outside this view ends the search here, even where a subview
    // reaches past its edge.
    if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01 || !pointInside(point)) return nullptr;
    // The copy keeps the list steady and the subviews alive if an overridden hitTest changes the
    // hierarchy. It is walked backwards because the last subview is in front.
    const auto subviews = subviews_;
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        if (auto hit = (*it)->hitTest((*it)->fromSuperview(point))) return hit;
    }
    return sharedFrom(this);
}

bool View::pointInside(Point point) const {
    return bounds_.contains(point);
}

// Without a window the marks are still set, but no pass is scheduled; adding the view to a
// superview marks it again and reaches the window then.
void View::setNeedsLayout() {
    needsLayout_ = true;
    markAncestors(&View::subtreeNeedsLayout_);
    if (Window* w = window()) w->scheduleRenderPass();
}

void View::markAncestors(bool View::*subtreeFlag) {
    for (View* up = superview_; up && !(up->*subtreeFlag); up = up->superview_)
        up->*subtreeFlag = true;
}

void View::layoutIfNeeded() {
    if (needsLayout_) {
        // Cleared before the callbacks, so a setNeedsLayout made from inside them survives for a
        // later pass.
        needsLayout_ = false;
        if (controller_) controller_->viewWillLayoutSubviews();
        // Comes before layoutSubviews, so that an override sees the solved frames and has the last
        // word on them.
        applySubviewConstraints();
        layoutSubviews();
        if (controller_) controller_->viewDidLayoutSubviews();
    }
    // Runs even when this view itself was not marked, since a marked view may lie further down.
    passDown(&View::needsLayout_, &View::subtreeNeedsLayout_, &View::layoutIfNeeded);
}

void View::passDown(bool View::*mark, bool View::*subtreeMark, void (View::*pass)()) {
    if (!(this->*subtreeMark)) return;
    // Cleared before the visits so that a mark made during them can set it again and climb on to
    // the ancestors. If the second child's layout marks the first, already visited, this flag
    // turns true again and the last line keeps it.
    this->*subtreeMark = false;
    bool left = false;
    for (const auto& sub : SubviewSnapshot(subviews_)) {
        View& below = *sub;
        if (below.*mark || below.*subtreeMark) (below.*pass)();
        // A view without a size keeps its display mark until it has one; what a later child's
        // layout marked in an earlier one waits for the next pass.
        left = left || below.*mark || below.*subtreeMark;
    }
    this->*subtreeMark = this->*subtreeMark || left;
}

void View::applySubviewConstraints() {
    const bool any = std::any_of(subviews_.begin(), subviews_.end(),
                                 [](const auto& sub) { return !sub->constraints_.empty(); });
    if (any) ConstraintSolver(*this).solve();
}

Size View::sizeThatFits(Size) const {
    return bounds_.size;
}

void View::sizeToFit() {
    const Rect f = frame();
    setFrame({f.origin, sizeThatFits(bounds_.size)});
}

Size View::intrinsicContentSize() const {
    return {Size::kNoIntrinsicMetric, Size::kNoIntrinsicMetric};
}

double View::intrinsicHeightForWidth(double) const {
    return intrinsicContentSize().height;
}

// The intrinsic size matters to the solver alone, so a view without constraints of its own asks
// for no layout.
void View::invalidateIntrinsicContentSize() {
    if (superview_ && !constraints_.empty()) superview_->setNeedsLayout();
}

void View::autoresizeSubviews(Size old) {
    if (!autoresizesSubviews_) return;
    const double dw = bounds_.size.width - old.width;
    const double dh = bounds_.size.height - old.height;
    for (const auto& sub : subviews_) {
        const AutoresizingMask m = sub->autoresizingMask_;
        // Constrained subviews are skipped because the solver places them.
        if (m == autoresizing::None || !sub->constraints_.empty()) continue;
        const Rect f = sub->frame();
        // The margin after is measured against the old size, the one the subview was placed in.
        // With just FlexibleWidth, a subview at x 10 and 80 wide in a view growing from 100 to 150
        // takes all 50 and becomes 130 wide, its margins still 10.
        const auto h = shareOfChange(dw, m & autoresizing::FlexibleLeftMargin, f.minX(),
                                     m & autoresizing::FlexibleWidth, f.width(),
                                     m & autoresizing::FlexibleRightMargin, old.width - f.maxX());
        const auto v = shareOfChange(dh, m & autoresizing::FlexibleTopMargin, f.minY(),
                                     m & autoresizing::FlexibleHeight, f.height(),
                                     m & autoresizing::FlexibleBottomMargin, old.height - f.maxY());
        sub->setFrame({f.origin.x + h.first, f.origin.y + v.first, f.size.width + h.second,
                       f.size.height + v.second});
    }
}

void View::setNeedsDisplay() {
    needsDisplay_ = true;
    markAncestors(&View::subtreeNeedsDisplay_);
    if (Window* w = window()) w->scheduleRenderPass();
}

void View::displayIfNeeded() {
    if (needsDisplay_ && !bounds_.isEmpty()) {
        // Cleared before drawRect, so a setNeedsDisplay made while drawing is kept for the next
        // pass.
        needsDisplay_ = false;
        displayContext_ = GraphicsContext::makeRecordingContext(bounds_.size);
        // Shifts the drawing so that the bounds' origin falls on the recording's corner: with an
        // origin of (0, 100), what is drawn at y 100 is recorded at 0.
        displayContext_->translateCTM(-bounds_.origin.x, -bounds_.origin.y);
        Graphics::pushContext(displayContext_);
        drawRect(bounds_);
        Graphics::popContext();
    }
    passDown(&View::needsDisplay_, &View::subtreeNeedsDisplay_, &View::displayIfNeeded);
}

std::shared_ptr<void> View::associatedObject(const std::string& key) const {
    for (const auto& [name, object] : associated_)
        if (name == key) return object;
    return nullptr;
}

void View::setAssociatedObject(const std::string& key, std::shared_ptr<void> object) {
    std::erase_if(associated_, [&](const auto& entry) { return entry.first == key; });
    if (object) associated_.emplace_back(key, std::move(object));
}

// Measures from the bounds' centre, transforms, then adds the centre. With bounds (0, 20, 100,
// 50), centre (60, 45) and no transform, (0, 20) becomes (-50, -25) and then (10, 20), the frame's
// corner.
Point View::toSuperview(Point p) const {
    const Point boundsCenter(bounds_.origin.x + bounds_.size.width / 2,
                             bounds_.origin.y + bounds_.size.height / 2);
    const Point local = transform_.apply(p - boundsCenter);
    return local + center_;
}

// Undoes toSuperview step by step in reverse order, so the transform must be invertible for a
// useful result.
Point View::fromSuperview(Point p) const {
    const Point boundsCenter(bounds_.origin.x + bounds_.size.width / 2,
                             bounds_.origin.y + bounds_.size.height / 2);
    return transform_.inverted().apply(p - center_) + boundsCenter;
}

// The root's own placement counts too, so windows (placed on the screen) share one space.
Point View::toRoot(Point p) const {
    for (const View* v = this; v; v = v->superview_) p = v->toSuperview(p);
    return p;
}

Point View::fromRoot(Point p) const {
    // The path is gathered upwards but applied from the root down, as each fromSuperview expects a
    // point in its superview's space.
    std::vector<const View*> chain;
    for (const View* v = this; v; v = v->superview_) chain.push_back(v);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = (*it)->fromSuperview(p);
    return p;
}

Point View::convertPoint_toView(Point point, const View* view) const {
    const Point root = toRoot(point);
    if (view) return view->fromRoot(root);
    const Window* w = window();
    return w ? static_cast<const View*>(w)->fromRoot(root) : root;
}

Point View::convertPoint_fromView(Point point, const View* view) const {
    if (view) return fromRoot(view->toRoot(point));
    const Window* w = window();
    return fromRoot(w ? static_cast<const View*>(w)->toRoot(point) : point);
}

// All four corners are converted and boxed, because a rotation on the way moves them apart: a 100
// × 50 rectangle turned by a quarter becomes 50 × 100.
Rect View::convertRect_toView(const Rect& rect, const View* view) const {
    const Rect r = rect.standardized();
    Rect box;
    const Point corners[] = {
        {r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}};
    for (int i = 0; i < 4; ++i) {
        const Point p = convertPoint_toView(corners[i], view);
        // The first corner starts the box, so the empty starting rectangle never takes part in the
        // union.
        box = i == 0 ? Rect(p, Size()) : box.unionWith(Rect(p, Size()));
    }
    return box;
}

Rect View::convertRect_fromView(const Rect& rect, const View* view) const {
    const Rect r = rect.standardized();
    Rect box;
    const Point corners[] = {
        {r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}};
    for (int i = 0; i < 4; ++i) {
        const Point p = convertPoint_fromView(corners[i], view);
        box = i == 0 ? Rect(p, Size()) : box.unionWith(Rect(p, Size()));
    }
    return box;
}

bool View::endEditing(bool force) {
    Window* w = window();
    if (!w) return false;
    Responder* first = w->firstResponder();
    // Null when there is no first responder or it is not a view; both leave editing as it is and
    // return false.
    auto* firstView = dynamic_cast<View*>(first);
    if (!firstView || !firstView->isDescendantOfView(this)) return false;
    // Force has the window clear the responder and reports true; otherwise the responder's own
    // answer is returned.
    if (force) {
        w->clearFirstResponder(first);
        return true;
    }
    return first->resignFirstResponder();
}

}  // namespace platform
