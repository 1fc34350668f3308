#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Object.h"
#include "platform/ui/Rect.h"

namespace platform {

class View;
class ViewController;

enum class TransitionContextKey { From, To };

struct TransitionContextParts {
    std::shared_ptr<ViewController> from;
    std::shared_ptr<ViewController> to;
    std::shared_ptr<View> container;
    Rect fromFinalFrame;
    Rect toFinalFrame;
    bool animated = true;
};

// What a custom transition's animator works with: the page leaving and the page coming, the
// container view the change happens in, the frames the pages end at, and the call that ends
// the transition. The kit runs no interactive transitions, so a transition is cancelled only
// when cancelInteractiveTransition is called on its context.
class TransitionContext : public Object {
  public:
    using Done = std::function<void(bool didComplete)>;
    using Parts = TransitionContextParts;

    TransitionContext(Parts parts, Done done) : parts_(std::move(parts)), done_(std::move(done)) {}

    ViewController* viewControllerForKey(TransitionContextKey key) const;
    // The page's view (null when the page is none).
    std::shared_ptr<View> viewForKey(TransitionContextKey key) const;
    View& containerView() const { return *parts_.container; }
    // Where the page's view ends; an empty frame for a page that leaves the screen or is no
    // page of this transition.
    Rect finalFrameForViewController(const ViewController* page) const;
    Rect initialFrameForViewController(const ViewController* page) const;
    bool isAnimated() const { return parts_.animated; }
    bool isInteractive() const { return false; }

    bool transitionWasCancelled() const { return cancelled_; }
    void cancelInteractiveTransition() { cancelled_ = true; }
    // Ends the transition; later calls do nothing.
    void completeTransition(bool didComplete);
    bool isCompleted() const { return completed_; }

  private:
    Parts parts_;
    Done done_;
    bool cancelled_ = false;
    bool completed_ = false;
};

// A custom transition's animator.
class ViewControllerAnimatedTransitioning {
  public:
    virtual ~ViewControllerAnimatedTransitioning() = default;
    virtual double transitionDuration(const TransitionContext* context) = 0;
    // Must end with context->completeTransition(…), or the transition never ends.
    virtual void animateTransition(const std::shared_ptr<TransitionContext>& context) = 0;
    virtual void animationEnded(bool transitionCompleted) {}
};

// The listener a presented page names for its presentation and dismissal; no animator (the
// default) means the platform's own transition.
class ViewControllerTransitioningDelegate {
  public:
    virtual ~ViewControllerTransitioningDelegate() = default;
    virtual std::shared_ptr<ViewControllerAnimatedTransitioning>
    animationControllerForPresentedController(ViewController& presented, ViewController& presenting,
                                              ViewController& source) {
        return nullptr;
    }
    virtual std::shared_ptr<ViewControllerAnimatedTransitioning>
    animationControllerForDismissedController(ViewController& dismissed) {
        return nullptr;
    }
};

}  // namespace platform
