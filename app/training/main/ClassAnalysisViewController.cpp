/*
 * Gives the web page a close button in the left of its navigation bar and sends the tap to the
 * inherited back action.
 */
#include "app/training/main/ClassAnalysisViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/WeakRef.h"

void ClassAnalysisViewController::initNav() {
    auto close = std::make_shared<platform::Button>();
    close->setImage(platform::Image::imageNamed(kCloseImage), platform::control_state::Normal);
    close->sizeToFit();
    // Held weakly: the page keeps the button through its navigation item, so a strong capture
    // would form a cycle.
    platform::WeakRef<ClassAnalysisViewController> weakSelf(this);
    close->addTarget(
        this,
        [weakSelf](platform::Control&) {
            if (auto self = weakSelf.lock()) self->didBackButtonClicked();
        },
        platform::control_events::TouchUpInside);
    navigationItem().setLeftBarButtonItem(platform::BarButtonItem::withCustomView(close));
}
