// The online class pages that other subsystems open by class name.
#include "app/framework/KibPageRegistry.h"
#include "app/training/model/WyxRevClass.h"
#include "app/training/online/WyxClassDetailHomeController.h"
#include "app/training/online/WyxClassDetailTabBarController.h"

namespace {

// Gives null unless the argument is a JSON object, so a missing or malformed class leaves the page
// without one instead of building an empty model.
std::shared_ptr<WyxRevClass> onlineClassOf(const KibPageArguments& arguments) {
    const auto& klass = KibPageRegistry::argument(arguments, "onlineClass");
    return klass.is_object() ? makeModel<WyxRevClass>(klass) : nullptr;
}

// The view is asked for first, so that it is loaded by the time the class is handed over.
void configureTabBar(WyxClassDetailTabBarController& page, const KibPageArguments& arguments) {
    (void)page.view();
    if (auto klass = onlineClassOf(arguments)) page.setOnlineClass(std::move(klass));
}

// The details alone (a past class): the enrol-again button first, then the class.
void configureDetails(WyxClassDetailHomeController& page, const KibPageArguments& arguments) {
    // The comparison is with a JSON true: a number 1 or the text "true" does not bring up the
    // button.
    if (KibPageRegistry::argument(arguments, "showSignupBtn") == true) page.showSignupBtn();
    if (auto klass = onlineClassOf(arguments)) page.setOnlineClass(std::move(klass));
}

void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<WyxClassDetailTabBarController>(
        WyxClassDetailTabBarController::kClassName, &configureTabBar);
    registry.registerPageClass<WyxClassDetailHomeController>(
        WyxClassDetailHomeController::kClassName, &configureDetails);
}

// Passes registerPages to the registry during static initialisation, so no other code has to call
// into this file.
const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
