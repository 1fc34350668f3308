// The enrolment pages that other subsystems open by class name.
#include "app/enrolment/SignupScanViewController.h"
#include "app/framework/KibPageRegistry.h"

namespace {

void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<SignupScanViewController>("SignupScanViewController");
}

const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
