/*
 * Gives the online class pages shared navigation and a place for their class. Going back pops the
 * page or, with nothing beneath it, dismisses the presentation.
 */
#include "app/training/online/WyxClassDetailBaseController.h"

#include "app/training/model/WyxRevClass.h"
#include "platform/ui/NavigationController.h"

void WyxClassDetailBaseController::viewDidLoad() {
    WyxTemplateViewController::viewDidLoad();
    setLeftBarButtonBack();
}

void WyxClassDetailBaseController::didBackButtonClicked() {
    // Ends text editing before the page leaves, on both ways out.
    view()->endEditing(true);
    auto* navigation = navigationController();
    // Fewer than two pages means this one is the root, which a pop could not remove.
    if (!navigation || navigation->viewControllers().size() < 2) {
        dismissViewControllerAnimated(true, nullptr);
        return;
    }
    navigation->popViewControllerAnimated(true);
}

void WyxClassDetailBaseController::pushViewController(
    const std::shared_ptr<platform::ViewController>& page, bool animated) {
    auto* navigation = navigationController();
    if (!navigation || !page) return;
    // Set before the push, because the setting governs how the page appears when pushed.
    page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, animated);
}

void WyxClassDetailBaseController::setOnlineClass(std::shared_ptr<WyxRevClass> onlineClass) {
    onlineClass_ = std::move(onlineClass);
}
