// The user's own topic lists, opened by name from the mine tab.
#include "app/community/mine/MineTopicViewController.h"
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
}

const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
