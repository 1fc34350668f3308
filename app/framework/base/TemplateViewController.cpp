#include "app/framework/base/TemplateViewController.h"

#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

TemplateViewController::TemplateViewController() = default;
TemplateViewController::~TemplateViewController() = default;

void TemplateViewController::didCreate() {
    ViewController::didCreate();
    view()->setBackgroundColor(platform::Color::colorWithRed(0.937, 0.937, 0.957, 1));
}

void TemplateViewController::didBackButtonClicked() {
    auto* navigation = navigationController();
    if (navigation && navigation->viewControllers().size() > 1 &&
        navigation->viewControllers().front().get() != this) {
        navigation->popViewControllerAnimated(true);
        return;
    }
    dismissViewControllerAnimated(true, nullptr);
}

void TemplateViewController::setLeftBarButtonBack() {}

void TemplateViewController::showEmptyViewWithFrame(platform::Rect frame,
                                                    const std::string& status) {}
void TemplateViewController::hideEmptyView() {}
void TemplateViewController::showNetworkErrorWithFrame(platform::Rect frame) {}
void TemplateViewController::hideNetworkErrorView() {}
