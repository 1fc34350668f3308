#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/TransitionContext.h"

namespace platform {

class TransitionContext;
class ViewControllerAnimatedTransitioning;
class ViewController;

// One change of what is on screen, shared by the window, navigation, tabs and presentation:
// the leaving pages' will-disappear, the coming pages' will-appear, then `install` (views go
// into place); after the transition (kTransitionDuration when animated, recorded as an
// animation; else the next turn of the main run loop) `finish` (views leave), the leaving
// pages' did-disappear, the coming pages' did-appear and the completion. The pages are kept
// alive until it has run.
class PageTransition {
  public:
    using Pages = std::vector<std::shared_ptr<ViewController>>;
    using Step = std::function<void()>;

    static void run(const Pages& leaving, const Pages& coming, bool animated, const Step& install,
                    Step finish, Step completion);
    // The same change animated by a custom animator: after `install` the animator gets a
    // context made of `parts` (views go into place as it puts them), and the rest runs once it
    // completes the transition.
    static void runCustom(const Pages& leaving, const Pages& coming,
                          std::shared_ptr<ViewControllerAnimatedTransitioning> animator,
                          TransitionContextParts parts, const Step& install, Step finish,
                          Step completion);
};

}  // namespace platform
