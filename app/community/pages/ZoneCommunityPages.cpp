// The community's pages that other subsystems open by class name.
#include "app/community/filter/ZoneMenusViewController.h"
#include "app/community/forums/WyxClassificationSelectController.h"
#include "app/community/pages/ZoneGreatTopicViewController.h"
#include "app/framework/KibPageRegistry.h"

namespace {

void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<ZoneGreatTopicViewController>(
        ZoneGreatTopicViewController::kClassName);
    registry.registerPageClass<WyxRecZoneGreatTopicController>(
        WyxRecZoneGreatTopicController::kClassName);
    registry.registerPageClass<ZoneMenusViewController>(ZoneMenusViewController::kClassName);
    // The circle screen's "分类" tab and the choice before a new topic; both read the circle
    // context.
    registry.registerPageClass<WyxClassificationHomeController>(
        WyxClassificationHomeController::kClassName);
    registry.registerPageClass<WyxClassificationSelectController>(
        WyxClassificationSelectController::kClassName);
}

const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
