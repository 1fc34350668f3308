#include "app/framework/circles/KibCirclePages.h"

#include "app/community/model/ZoneCircle.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/circles/ZoneCertificationViewController.h"

void KibCirclePages::registerAll(KibPageRegistry& registry) {
    registry.registerPageClass<ZoneCertificationViewController>(
        ZoneCertificationViewController::kClassName,
        [](ZoneCertificationViewController& page, const KibPageArguments& arguments) {
            auto circle = arguments.find("zoneCircle");
            if (circle != arguments.end() && circle->second.is_object()) {
                page.setZoneCircle(makeModel<ZoneCircle>(circle->second));
            }
        });
}
