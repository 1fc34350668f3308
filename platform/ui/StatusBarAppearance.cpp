/*
 * Decides which page in a chain of presented pages controls the status bar's look. The capture
 * flag is an object attached to the page's view, and pageFor reads it while walking up the chain
 * from the base.
 */
#include "platform/ui/StatusBarAppearance.h"

#include <memory>

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace platform {

namespace {

// Kept on the page's view, which lives as long as the page.
constexpr const char* kKey = "platform.capturesStatusBarAppearance";

}  // namespace

bool StatusBarAppearance::modalPresentationCapturesStatusBarAppearance(ViewController& page) {
    const auto& view = page.view();
    return view && view->associatedObject(kKey) != nullptr;
}

void StatusBarAppearance::setModalPresentationCapturesStatusBarAppearance(ViewController& page,
                                                                          bool captures) {
    // The object's presence is the flag and its content is never read, so turning capture off
    // attaches null instead of a stored false.
    page.view()->setAssociatedObject(kKey, captures ? std::make_shared<bool>(true) : nullptr);
}

ViewController* StatusBarAppearance::pageFor(ViewController& base) {
    ViewController* page = &base;
    // The walk goes on past pages that do not qualify, since a later one may. With a full-screen
    // page above the base and a non-capturing overlay above that, the full-screen page is
    // returned.
    for (auto above = base.presentedViewController(); above;
         above = above->presentedViewController()) {
        if (above->modalPresentationStyle() == ModalPresentationStyle::FullScreen ||
            modalPresentationCapturesStatusBarAppearance(*above))
            page = above.get();
    }
    return page;
}

}  // namespace platform
