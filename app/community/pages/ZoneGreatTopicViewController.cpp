#include "app/community/pages/ZoneGreatTopicViewController.h"

#include "app/community/ZoneMenuManager.h"
#include "app/framework/pages/KibPlaceholderViewController.h"
#include "app/framework/pages/KibTextColumn.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

void ZoneGreatTopicViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    setTitle(kClassName);
    KibTextColumn column(*view());
    column.addLabel(kClassName);
    column.addLabel(KibPlaceholderViewController::kNotBuiltText);
    header_ = column.addLabel(headerText());
}

void ZoneGreatTopicViewController::changeStyleToAdjustEnteredFromHomePage() {
    enteredFromHomePage_ = true;
    setLeftBarButtonBack();
    if (request_) request_->cancel();
    request_.reset();
    rebuildHeader();
}

std::string ZoneGreatTopicViewController::headerText() const {
    auto menu = ZoneMenuManager::shared();
    std::string text = "circleId: " + menu->circleId().value_or("");
    if (menu->categoryId()) text += " categoryId: " + *menu->categoryId();
    return text;
}

void ZoneGreatTopicViewController::rebuildHeader() {
    if (header_) header_->setText(headerText());
}
