/*
 * Makes the circle pages available by class name, each with a function that copies the arguments
 * it understands onto a new page. Missing or unsuitable arguments are skipped, leaving the page's
 * own defaults.
 */
#include "app/framework/circles/KibCirclePages.h"

#include "app/community/model/ZoneCircle.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/circles/KibJoinedCicleViewController.h"
#include "app/framework/circles/ZoneCertificationViewController.h"
#include "platform/foundation/Json.h"

void KibCirclePages::registerAll(KibPageRegistry& registry) {
    registry.registerPageClass<ZoneCertificationViewController>(
        ZoneCertificationViewController::kClassName,
        [](ZoneCertificationViewController& page, const KibPageArguments& arguments) {
            auto circle = arguments.find("zoneCircle");
            if (circle != arguments.end() && circle->second.is_object()) {
                page.setZoneCircle(makeModel<ZoneCircle>(circle->second));
            }
        });
    registry.registerPageClass<KibJoinedCicleViewController>(
        KibJoinedCicleViewController::kClassName,
        [](KibJoinedCicleViewController& page, const KibPageArguments& arguments) {
            auto type = arguments.find("contentType");
            if (type == arguments.end()) return;
            const auto value = platform::Json::integer(type->second);
            // The sign is checked before the cast, because -1 would turn into a huge unsigned
            // value.
            if (value && *value >= 0) page.setContentType(static_cast<unsigned long>(*value));
        });
}

namespace {
// Built during static initialization, which hands registerAll over without an explicit call in
// this code.
const KibPageRegistry::Registration kPages(&KibCirclePages::registerAll);
}  // namespace
