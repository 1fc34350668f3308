#include "app/framework/web/KibWebPages.h"

#include "app/community/model/ZoneOperation.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/web/WyxKibWebViewController.h"
#include "app/framework/web/WyxTemplateWebViewController.h"
#include "app/framework/web/ZoneHomePageImgViewController.h"

namespace {

void configure(ZoneHomePageImgViewController& page, const KibPageArguments& arguments) {
    const auto& operation = KibPageRegistry::argument(arguments, "zoneOperation");
    if (operation.is_object()) page.setZoneOperation(makeModel<ZoneOperation>(operation));
    const auto& address = KibPageRegistry::argument(arguments, "urlString");
    if (address.is_string()) page.setUrlString(address.get<std::string>());
}

void configurePlain(WyxTemplateWebViewController& page, const KibPageArguments& arguments) {
    const auto& address = KibPageRegistry::argument(arguments, "urlString");
    if (address.is_string()) page.setUrlString(address.get<std::string>());
}

}  // namespace

void KibWebPages::registerAll(KibPageRegistry& registry) {
    registry.registerPageClass<ZoneHomePageImgViewController>(
        ZoneHomePageImgViewController::kClassName, configure);
    registry.registerPageClass<WyxKibWebViewController>(WyxKibWebViewController::kClassName,
                                                        configure);
    registry.registerPageClass<WyxTemplateWebViewController>(
        WyxTemplateWebViewController::kClassName, configurePlain);
}

namespace {
const KibPageRegistry::Registration kPages(&KibWebPages::registerAll);
}  // namespace
