#include "platform/ui/ViewControllerTransitionCoordinator.h"

#include "platform/ui/View.h"

namespace platform {

void ViewControllerTransitionCoordinator::animateAlongsideTransition(
    std::function<void()> animation, std::function<void()> completion) const {
    View::animateWithDuration(
        duration_,
        [animation = std::move(animation)] {
            if (animation) animation();
        },
        [completion = std::move(completion)](bool) {
            if (completion) completion();
        });
}

}  // namespace platform
