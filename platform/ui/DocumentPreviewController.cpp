/*
 * Builds its bar and body from the owning controller's name when the view loads, so a name set
 * after that does not show, and hands the button's tap back to that controller.
 */
#include "platform/ui/DocumentPreviewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/DocumentInteractionController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace platform {

DocumentPreviewController::DocumentPreviewController(
    std::shared_ptr<DocumentInteractionController> owner)
    : owner_(std::move(owner)) {}

void DocumentPreviewController::viewDidLoad() {
    view()->setBackgroundColor(Color::whiteColor());
    setTitle(owner_->name());
    navigationItem().setRightBarButtonItem(BarButtonItem::withTitle(
        "完成", BarButtonItemStyle::Done, this, &DocumentPreviewController::doneButtonClicked));
    auto label = std::make_shared<Label>(Rect(20, 100, view()->bounds().width() - 40, 20));
    label->setText(owner_->name());
    view()->addSubview(label);
}

void DocumentPreviewController::doneButtonClicked() {
    // The local copy keeps the controller alive through the call even if this page is released
    // meanwhile.
    auto owner = owner_;
    owner->dismissPreviewAnimated(true);
}

}  // namespace platform
