/*
 * Keeps the recogniser list and each recogniser's view_ back pointer in step, so a recogniser
 * belongs to one view at a time.
 */
#include <algorithm>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

namespace platform {

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer) {
    if (!recognizer || recognizer->view_ == this) return;
    // The old view drops its reference here; the by-value parameter keeps the recogniser alive
    // until it is stored below.
    if (View* old = recognizer->view_) old->removeGestureRecognizer(recognizer.get());
    recognizer->view_ = this;
    gestureRecognizers_.push_back(std::move(recognizer));
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
    auto it = std::find_if(gestureRecognizers_.begin(), gestureRecognizers_.end(),
                           [&](const auto& g) { return g.get() == recognizer; });
    if (it == gestureRecognizers_.end()) return;
    (*it)->view_ = nullptr;
    gestureRecognizers_.erase(it);
}

}  // namespace platform
