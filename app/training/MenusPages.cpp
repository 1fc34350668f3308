// The training pages that other subsystems open by class name.
#include "app/framework/KibPageRegistry.h"
#include "app/training/MenusViewController.h"

namespace {

void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<MenusViewController>("MenusViewController");
}

const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
