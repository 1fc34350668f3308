// The posting pages that the circle and class pages open by class name.
#include <algorithm>

#include "app/community/model/WyxClassification.h"
#include "app/community/posting/KibCreateTopicViewController.h"
#include "app/community/posting/ZoneCommonCreateTopicViewController.h"
#include "app/composer/picker/ZelImagePickerController.h"
#include "app/framework/KibPageRegistry.h"
#include "app/gateway/model/KeyValueModel.h"
#include "platform/foundation/Json.h"
#include "platform/media/Asset.h"
#include "platform/media/AssetsLibrary.h"

namespace {

using Assets = ZoneCommonCreateTopicViewController::Assets;

std::optional<std::string> text(const KibPageArguments& arguments, const char* key) {
    return platform::Json::text(KibPageRegistry::argument(arguments, key));
}

// The photos chosen from the library travel as their addresses; the page gets them back as
// assets, in their order, and turns them into files for its grid.
void handPhotos(ZoneCommonCreateTopicViewController& page, const nlohmann::json& addresses) {
    if (!addresses.is_array() || addresses.empty()) return;
    struct Pending {
        Assets assets;
        std::size_t answered = 0;
    };
    auto pending = std::make_shared<Pending>();
    pending->assets.resize(addresses.size());
    platform::WeakRef<ZoneCommonCreateTopicViewController> weak(&page);
    const auto finished = [pending, weak, count = addresses.size()] {
        if (++pending->answered < count) return;
        auto open = weak.lock();
        if (!open) return;
        Assets found;
        for (const auto& asset : pending->assets)
            if (asset) found.push_back(asset);
        open->setSelectedPhotos(found);
        open->cookImageWithALAssertArray(found);
    };
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        ZelImagePickerController::defaultAssetsLibrary()->assetForURL(
            platform::Json::text(addresses[i]).value_or(""),
            [pending, i, finished](const std::shared_ptr<platform::Asset>& asset) {
                pending->assets[i] = asset;
                finished();
            },
            [finished](const std::string&) { finished(); });
    }
}

void configureCircleTopic(ZoneCommonCreateTopicViewController& page,
                          const KibPageArguments& arguments, const KibPageLinks& links) {
    page.setDelegate(links.listenerAs<ZoneCreateTopicViewControllerDelegate>());
    page.setCircleId(text(arguments, "circleId"));
    page.setCategoryId(text(arguments, "categoryId"));
    const auto& forum = KibPageRegistry::argument(arguments, "classification");
    if (forum.is_object()) page.setClassification(makeModel<WyxClassification>(forum));
    page.setTopicRequestType(text(arguments, "topicRequestType"));
    if (auto path = text(arguments, "photoPath")) page.setPhotoPath(*path);
    handPhotos(page, KibPageRegistry::argument(arguments, "selectedPhotos"));
}

// The class id, then the board, then a photo the list's camera took.
void configureClassTopic(KibCreateTopicViewController& page, const KibPageArguments& arguments,
                         const KibPageLinks& links) {
    page.setDelegate(links.listenerAs<KibCreateTopicViewControllerDelegate>());
    page.setCourseId(text(arguments, "courseId"));
    page.setTopicRequestType(text(arguments, "topicRequestType"));
    if (auto path = text(arguments, "photoPath")) page.setPhotoPath(*path);
}

void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<ZoneCommonCreateTopicViewController>(
        ZoneCommonCreateTopicViewController::kClassName, &configureCircleTopic);
    registry.registerPageClass<KibCreateTopicViewController>(
        KibCreateTopicViewController::kClassName, &configureClassTopic);
}

const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
