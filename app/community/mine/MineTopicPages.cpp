// The user's own topic lists and comments on topics, opened by name from the mine tab.
#include "app/community/mine/MineTopicViewController.h"
#include "app/community/mine/WyxMineCommentsTopicController.h"
#include "app/framework/KibPageRegistry.h"
#include "platform/foundation/Json.h"

namespace {

void configure(MineTopicViewController& page, const KibPageArguments& arguments) {
    if (auto type = platform::Json::integer(KibPageRegistry::argument(arguments, "mineTopicType")))
        page.setMineTopicType(*type);
}

void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<MineTopicViewController>(MineTopicViewController::kClassName,
                                                        &configure);
    registry.registerPageClass<WyxMineCommentsTopicController>(
        WyxMineCommentsTopicController::kClassName);
}

const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
