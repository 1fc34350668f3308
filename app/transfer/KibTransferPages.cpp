// The station-transfer page that other subsystems open by class name.
#include "app/framework/KibPageRegistry.h"
#include "app/transfer/pages/KibPickSendViewController.h"
#include "platform/foundation/Json.h"

namespace {

// A classId that is no string becomes "". For showPick only the JSON value false gives false;
// another type, such as the number 0, counts as true.
void configure(KibPickSendViewController& page, const KibPageArguments& arguments) {
    const auto& classId = KibPageRegistry::argument(arguments, "classId");
    const auto& showPick = KibPageRegistry::argument(arguments, "showPick");
    page.setClassId(classId.is_string() ? classId.get<std::string>() : "",
                    !showPick.is_boolean() || showPick.get<bool>());
}

void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<KibPickSendViewController>(KibPickSendViewController::kClassName,
                                                          &configure);
}

// Constructed during static initialization, which hands registerPages to the registry without a
// call from elsewhere.
const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
