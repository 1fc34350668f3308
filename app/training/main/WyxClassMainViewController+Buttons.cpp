/*
 * Carries a tap on the class home through to a page. The button handlers name a route, open and
 * openFunction look it up for the current class and role, and openDestination shows the notice or
 * creates the page from the registry and pushes it. Nothing is opened until a class has been set.
 * The analysis report takes a separate path: it is presented modally and then given its address.
 */
#include "app/framework/KibPageRegistry.h"
#include "app/framework/base/TemplateViewController.h"
#include "app/session/extensions/UIButton_RedPoint.h"
#include "app/training/main/ClassAnalysisViewController.h"
#include "app/training/main/WyxClassMainViewController.h"
#include "app/training/model/KibClass.h"
#include "app/training/online/WyxOnlineRevNavigationController.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"

using Button = WyxClassMainRoutes::Button;

void WyxClassMainViewController::scheduleBtnClicked() {
    open(Button::schedule);
}

void WyxClassMainViewController::addressBtn() {
    open(Button::address);
}

void WyxClassMainViewController::forumBtnClicked() {
    // Index 2 is the forum's place in the grid table. The mark goes at the tap and comes back if
    // later class information still counts an update.
    UIButton_RedPoint::removeRedPoint(*topBtns_[2]);
    open(Button::forum);
}

void WyxClassMainViewController::teachBtnClicked() {
    open(Button::teach);
}

void WyxClassMainViewController::dataBtnClicked() {
    open(Button::data);
}

void WyxClassMainViewController::albumBtnClicked() {
    open(Button::album);
}

void WyxClassMainViewController::funcBtn0Clicked() {
    openFunction(0);
}

void WyxClassMainViewController::funcBtn1Clicked() {
    openFunction(1);
}

void WyxClassMainViewController::funcBtn2Clicked() {
    openFunction(2);
}

void WyxClassMainViewController::signUpBtn() {
    open(Button::signUp);
}

void WyxClassMainViewController::evaluteBtn() {
    open(Button::evaluate);
}

void WyxClassMainViewController::broadcastBtnClicked() {
    open(Button::broadcast);
}

void WyxClassMainViewController::questionnaireBtnClicked() {
    open(Button::questionnaire);
}

void WyxClassMainViewController::nameLabelTapped() {
    open(Button::className);
}

void WyxClassMainViewController::open(Button button) {
    if (!mainClass_) return;
    openDestination(WyxClassMainRoutes::destination(button, *mainClass_, roleCode()));
}

// The title decides the route because open functions are packed towards the front: with pick-up
// closed, slot 0 can hold homework.
void WyxClassMainViewController::openFunction(int slot) {
    if (!mainClass_ || slot < 0 || slot >= kSlots) return;
    const std::string title = topBtns_[kFirstSlot + slot]->currentTitle();
    openDestination(WyxClassMainRoutes::functionDestination(title, *mainClass_));
}

void WyxClassMainViewController::openDestination(
    const WyxClassMainRoutes::Destination& destination) {
    // Tested before the page name, since a refusal comes with an empty name and the next check
    // would drop it without a word.
    if (destination.refusal)
        return platform::StatusOverlay::showErrorWithStatus(*destination.refusal);
    auto* navigation = navigationController();
    if (destination.className.empty() || !navigation) return;
    KibPageLinks links;
    // The stack is checked first because front() on an empty vector is undefined.
    if (destination.originIsStackRoot && !navigation->viewControllers().empty())
        links.origin = navigation->viewControllers().front();
    auto page = KibPageRegistry::shared().pageWithClassName(destination.className,
                                                            destination.arguments, links);
    // Having a title at all, even an empty one, selects pushToVC and with it the standard back
    // button.
    if (destination.title) return pushToVC(page, *destination.title);
    navigation->pushViewController(page, true);
}

// Does nothing for a null page or outside a navigation stack. Pages not derived from
// TemplateViewController get the title but keep their own left button.
void WyxClassMainViewController::pushToVC(const std::shared_ptr<platform::ViewController>& page,
                                          const std::string& title) {
    auto* navigation = navigationController();
    if (!navigation || !page) return;
    // Loaded first, so that the title given here is the one it shows.
    page->view();
    page->navigationItem().setTitle(title);
    if (auto* templated = dynamic_cast<TemplateViewController*>(page.get()))
        templated->setLeftBarButtonBack();
    navigation->pushViewController(page, true);
}

void WyxClassMainViewController::showAnalysis() {
    if (!mainClass_) return;
    auto analysis = platform::make<ClassAnalysisViewController>();
    auto container = platform::make<WyxOnlineRevNavigationController>(analysis);
    presentViewController(container, true, nullptr);
    // A class without an id gives an empty trainId in the address.
    analysis->setUrlString(
        analysisAddress(platform::Json::text(mainClass_->class_id()).value_or("")));
}
