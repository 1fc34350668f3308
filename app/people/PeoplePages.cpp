// The people pages that other subsystems open by class name.
#include "app/framework/KibPageRegistry.h"
#include "app/people/containers/WyxMineCollectOrReviewContainerController.h"
#include "app/people/containers/WyxMineCommentsController.h"
#include "app/people/downloads/KibClearCacheViewController.h"
#include "app/people/mine/WyxMineMainViewController.h"
#include "app/people/points/WyxPointListViewController.h"
#include "app/people/release/WyxReleaseNoteViewController.h"
#include "platform/foundation/Json.h"

namespace {

void configureContainer(WyxMineCollectOrReviewContainerController& page,
                        const KibPageArguments& arguments) {
    if (auto type = platform::Json::integer(KibPageRegistry::argument(arguments, "type"));
        type && *type >= 0)
        page.setType(static_cast<unsigned long>(*type));
}

void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<WyxMineMainViewController>(WyxMineMainViewController::kClassName);
    registry.registerPageClass<WyxPointListViewController>(WyxPointListViewController::kClassName);
    registry.registerPageClass<WyxReleaseNoteViewController>(
        WyxReleaseNoteViewController::kClassName);
    registry.registerPageClass<KibClearCacheViewController>(
        KibClearCacheViewController::kClassName);
    registry.registerPageClass<WyxMineCommentsController>(WyxMineCommentsController::kClassName);
    registry.registerPageClass<WyxMineCollectOrReviewContainerController>(
        WyxMineCollectOrReviewContainerController::kClassName, &configureContainer);
}

const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
