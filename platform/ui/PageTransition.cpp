#include "platform/ui/PageTransition.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"

namespace platform {

void PageTransition::run(const Pages& leaving, const Pages& coming, bool animated,
                         const Step& install, Step finish, Step completion) {
    // The coming pages' views load first, as the platform loads them before the transition.
    for (const auto& page : coming) {
        if (page) page->view();
    }
    for (const auto& page : leaving) {
        if (page) page->beginAppearanceTransition(false, animated);
    }
    for (const auto& page : coming) {
        if (page) page->beginAppearanceTransition(true, animated);
    }
    if (install) install();
    auto done = [leaving, coming, finish = std::move(finish),
                 completion = std::move(completion)](bool) {
        if (finish) finish();
        for (const auto& page : leaving) {
            if (page) page->endAppearanceTransition();
        }
        for (const auto& page : coming) {
            if (page) page->endAppearanceTransition();
        }
        if (completion) completion();
    };
    if (animated) {
        AnimationRecord record;
        record.kind = AnimationRecord::Kind::Transition;
        record.duration = ViewController::kTransitionDuration;
        Application::sharedApplication().animator().run(record, nullptr, std::move(done));
    } else {
        RunLoop::main().post([done = std::move(done)] { done(true); });
    }
}

}  // namespace platform
