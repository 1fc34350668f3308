// The message pages that other subsystems open by class name.
#include "app/framework/KibPageRegistry.h"
#include "app/message/pages/WyxSubscribeInfoViewController.h"
#include "app/message/pages/WyxSubscribeListViewController.h"
#include "app/message/pages/WyxSubscribeMessageViewController.h"
#include "platform/foundation/Json.h"

namespace {

void configureInfo(WyxSubscribeInfoViewController& page, const KibPageArguments& arguments) {
    if (auto id = platform::Json::text(KibPageRegistry::argument(arguments, "subscribeId"))) {
        page.setSubscribeId(*id);
    }
}

void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<WyxSubscribeMessageViewController>(
        WyxSubscribeMessageViewController::kClassName);
    registry.registerPageClass<WyxSubscribeListViewController>(
        WyxSubscribeListViewController::kClassName);
    registry.registerPageClass<WyxSubscribeInfoViewController>(
        WyxSubscribeInfoViewController::kClassName, &configureInfo);
}

const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
