// The community's pages that other subsystems open by class name.
#include "app/community/circle/WyxCircleHomeTabBarController.h"
#include "app/community/filter/ZoneMenusViewController.h"
#include "app/community/forums/WyxClassificationSelectController.h"
#include "app/community/pages/ZoneGreatTopicViewController.h"
#include "app/framework/KibPageRegistry.h"
#include "platform/foundation/Json.h"

namespace {

// The circle screen opens on the four texts its opener gives; any of them may be absent.
void configureCircleScreen(WyxCircleHomeTabBarController& screen,
                           const KibPageArguments& arguments) {
    const auto text = [&](const char* key) {
        return platform::Json::text(KibPageRegistry::argument(arguments, key));
    };
    screen.setCircleId(text("circleId"));
    screen.setCircleName(text("circleName"));
    screen.setCategoryName(text("categoryName"));
    screen.setCategoryId(text("categoryId"));
}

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
    registry.registerPageClass<WyxCircleHomeTabBarController>(
        WyxCircleHomeTabBarController::kClassName, &configureCircleScreen);
}

const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
