// The people pages that other subsystems open by class name.
#include "app/framework/KibPageRegistry.h"
#include "app/people/mine/WyxMineMainViewController.h"
#include "app/people/points/WyxPointListViewController.h"
#include "app/people/release/WyxReleaseNoteViewController.h"

namespace {

void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<WyxMineMainViewController>(WyxMineMainViewController::kClassName);
    registry.registerPageClass<WyxPointListViewController>(WyxPointListViewController::kClassName);
    registry.registerPageClass<WyxReleaseNoteViewController>(
        WyxReleaseNoteViewController::kClassName);
}

const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
