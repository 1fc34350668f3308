// The training pages that other subsystems open by class name.
#include "app/framework/KibPageRegistry.h"
#include "app/training/MenusViewController.h"
#include "app/training/home/WyxRevClassHomeViewController.h"
#include "app/training/main/WyxClassMainViewController.h"
#include "app/training/model/KibClass.h"

namespace {

void configureClassHome(WyxClassMainViewController& page, const KibPageArguments& arguments) {
    const auto& klass = KibPageRegistry::argument(arguments, "mainClass");
    if (klass.is_object()) page.setMainClass(makeModel<KibClass>(klass));
}

void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<MenusViewController>("MenusViewController");
    registry.registerPageClass<WyxRevClassHomeViewController>(
        WyxRevClassHomeViewController::kClassName);
    registry.registerPageClass<WyxClassMainViewController>(WyxClassMainViewController::kClassName,
                                                           &configureClassHome);
}

const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
