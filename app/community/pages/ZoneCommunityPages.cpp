// The community's pages that other subsystems open by class name.
#include "app/community/pages/ZoneGreatTopicViewController.h"
#include "app/framework/KibPageRegistry.h"

namespace {

void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<ZoneGreatTopicViewController>(
        ZoneGreatTopicViewController::kClassName);
    registry.registerPageClass<WyxRecZoneGreatTopicController>(
        WyxRecZoneGreatTopicController::kClassName);
}

const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
