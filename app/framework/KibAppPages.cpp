/*
 * Fills the given registry with the app's page classes, each registered under a name by which it
 * can be looked up; the circle and web page groups add their own before and after the three listed
 * here.
 */
#include "app/framework/KibAppPages.h"

#include "app/community/pages/ZoneGreatTopicViewController.h"
#include "app/enrolment/SignupScanViewController.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/circles/KibCirclePages.h"
#include "app/framework/web/KibWebPages.h"
#include "app/training/MenusViewController.h"

void KibAppPages::registerAll(KibPageRegistry& registry) {
    KibCirclePages::registerAll(registry);
    registry.registerPageClass<ZoneGreatTopicViewController>(
        ZoneGreatTopicViewController::kClassName);
    registry.registerPageClass<SignupScanViewController>("SignupScanViewController");
    registry.registerPageClass<MenusViewController>("MenusViewController");
    KibWebPages::registerAll(registry);
}
