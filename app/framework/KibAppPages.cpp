#include "app/framework/KibAppPages.h"

#include "app/framework/KibPageRegistry.h"
#include "app/framework/pages/KibStartupPendingViewController.h"

void KibAppPages::registerAll(KibPageRegistry& registry) {
    registry.registerPageClass<KibStartupPendingViewController>(
        KibStartupPendingViewController::kClassName);
}
