/*
 * Edits the tree of views, where subviews_ owns the children and superview_ points back without
 * owning. The adding methods all end in insertSubviewAt, which calls the "will" hooks, detaches
 * the view from its old superview, links it in and then calls the "did" hooks; removeFromSuperview
 * follows the same order. Window hooks go through the whole moved subtree, and only when the
 * window really changes. The order of subviews_ runs from back to front.
 */
#include <algorithm>

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

std::shared_ptr<View> View::superview() const {
    return superview_ ? sharedFrom(superview_) : nullptr;
}

// Climbs to the root and asks it whether it is a window, so a view in a detached tree gets null
// and a window gets itself.
Window* View::window() const {
    const View* root = this;
    while (root->superview_) root = root->superview_;
    return root->asWindow();
}

bool View::isDescendantOfView(const View* view) const {
    for (const View* v = this; v; v = v->superview_) {
        if (v == view) return true;
    }
    return false;
}

// Gives subviews_.size() for a view that is not a direct subview; callers compare with that to
// detect a miss.
std::size_t View::indexOfSubview(const View* view) const {
    auto it = std::find_if(subviews_.begin(), subviews_.end(),
                           [&](const auto& sub) { return sub.get() == view; });
    return static_cast<std::size_t>(it - subviews_.begin());
}

void View::addSubview(std::shared_ptr<View> view) {
    insertSubviewAt(std::move(view), SIZE_MAX);
}

void View::insertSubview(std::shared_ptr<View> view, std::size_t index) {
    insertSubviewAt(std::move(view), index);
}

void View::insertSubview_belowSubview(std::shared_ptr<View> view, const View* sibling) {
    const std::size_t at = indexOfSubview(sibling);
    // An unknown sibling sends the view to the back here, and to the front in the method below.
    insertSubviewAt(std::move(view), at == subviews_.size() ? 0 : at);
}

void View::insertSubview_aboveSubview(std::shared_ptr<View> view, const View* sibling) {
    const std::size_t at = indexOfSubview(sibling);
    insertSubviewAt(std::move(view), at == subviews_.size() ? SIZE_MAX : at + 1);
}

void View::insertSubviewAt(std::shared_ptr<View> view, std::size_t index) {
    // A view cannot hold itself or one of its ancestors.
    if (!view || isDescendantOfView(view.get())) return;
    // A move within the same superview is a plain reorder: no hooks run and nothing is marked for
    // layout.
    if (view->superview_ == this) {
        const std::size_t old = indexOfSubview(view.get());
        subviews_.erase(subviews_.begin() + static_cast<std::ptrdiff_t>(old));
        // Taking the view out shifts later places down by one. In [A, B, C], placing A above B
        // asks for index 2; once A is out that becomes 1, which gives [B, A, C].
        if (old < index && index != SIZE_MAX) --index;
        subviews_.insert(
            subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())),
            std::move(view));
        return;
    }
    // Both windows are read before anything is unlinked, because a detached view no longer leads
    // to its old window.
    Window* oldWindow = view->window();
    Window* newWindow = window();
    view->willMoveToSuperview(this);
    if (oldWindow != newWindow) view->notifyWillMoveToWindow(oldWindow, newWindow);
    if (View* old = view->superview_) old->detachSubview(view.get());
    // The shared pointer is moved into the list below, so a plain pointer serves for the steps
    // after it.
    View* added = view.get();
    subviews_.insert(
        subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())),
        std::move(view));
    added->superview_ = this;
    added->didMoveToSuperview();
    if (oldWindow != newWindow) added->notifyDidMoveToWindow();
    didAddSubview(added);
    // What the view brings marked for display is now below this one too; marking it for layout
    // tells the same ancestors of its layout.
    if (added->needsDisplay_ || added->subtreeNeedsDisplay_)
        added->markAncestors(&View::subtreeNeedsDisplay_);
    added->setNeedsLayout();
    setNeedsLayout();
}

// Takes the view out of the list without telling it (it is told by the caller).
void View::detachSubview(View* view) {
    // The hook runs while the view is still in the list, and before the index is looked up, so a
    // hook that reorders the subviews cannot leave that index stale.
    willRemoveSubview(view);
    const std::size_t at = indexOfSubview(view);
    if (at == subviews_.size()) return;
    std::shared_ptr<View> keep = std::move(subviews_[at]);
    subviews_.erase(subviews_.begin() + static_cast<std::ptrdiff_t>(at));
    view->superview_ = nullptr;
    setNeedsLayout();
    // The caller holds its own reference; this one may go.
}

void View::removeFromSuperview() {
    View* parent = superview_;
    if (!parent) return;
    // The superview's reference may be the last one: keep the view alive to the end.
    std::shared_ptr<View> keep = parent->subviews_[parent->indexOfSubview(this)];
    // Kept for after the detach, when window() would no longer find it.
    Window* oldWindow = window();
    willMoveToSuperview(nullptr);
    if (oldWindow) notifyWillMoveToWindow(oldWindow, nullptr);
    parent->detachSubview(this);
    didMoveToSuperview();
    if (oldWindow) notifyDidMoveToWindow();
}

void View::bringSubviewToFront(const View* view) {
    const std::size_t at = indexOfSubview(view);
    if (at == subviews_.size()) return;
    // Rotating moves one view to the end and keeps the others in order: B to the front turns [A,
    // B, C, D] into [A, C, D, B].
    std::rotate(subviews_.begin() + static_cast<std::ptrdiff_t>(at),
                subviews_.begin() + static_cast<std::ptrdiff_t>(at) + 1, subviews_.end());
}

void View::sendSubviewToBack(const View* view) {
    const std::size_t at = indexOfSubview(view);
    if (at == subviews_.size()) return;
    // The mirror case: C to the back turns [A, B, C, D] into [C, A, B, D].
    std::rotate(subviews_.begin(), subviews_.begin() + static_cast<std::ptrdiff_t>(at),
                subviews_.begin() + static_cast<std::ptrdiff_t>(at) + 1);
}

void View::exchangeSubviewAtIndex(std::size_t index, std::size_t otherIndex) {
    if (index >= subviews_.size() || otherIndex >= subviews_.size()) return;
    std::swap(subviews_[index], subviews_[otherIndex]);
}

void View::notifyWillMoveToWindow(Window* current, Window* newWindow) {
    // A first responder leaving its window stops being it.
    if (current && current->firstResponder() == this) current->clearFirstResponder(this);
    willMoveToWindow(newWindow);
    for (const auto& sub : SubviewSnapshot(subviews_))
        sub->notifyWillMoveToWindow(current, newWindow);
}

void View::notifyDidMoveToWindow() {
    didMoveToWindow();
    for (const auto& sub : SubviewSnapshot(subviews_)) sub->notifyDidMoveToWindow();
}

// For a page's root view the chain goes to the page before it goes on to the superview.
Responder* View::nextResponder() const {
    if (controllerResponder_) return controllerResponder_;
    return superview_;
}

}  // namespace platform
