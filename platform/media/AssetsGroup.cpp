/*
 * Keeps an album's assets and shows them through the current filter. Count, poster and enumeration
 * all go through filtered(), which builds a fresh list at each call, so they agree on order and
 * content.
 */
#include "platform/media/AssetsGroup.h"

#include "platform/media/Asset.h"

namespace platform {

AssetsGroup::AssetsGroup(std::string name, AssetsGroupType type, std::string persistentID)
    : name_(std::move(name)), type_(type), id_(std::move(persistentID)) {}

std::string AssetsGroup::url() const {
    return "assets-library://group/?id=" + id_;
}

std::vector<std::shared_ptr<Asset>> AssetsGroup::filtered() const {
    std::vector<std::shared_ptr<Asset>> out;
    for (const auto& a : assets_) {
        // Under AllVideos the left side is false, so an asset that is not a photo matches.
        const bool keep =
            filter_ == AssetsFilter::AllAssets ||
            (filter_ == AssetsFilter::AllPhotos) == (a->assetType() == AssetType::Photo);
        if (keep) out.push_back(a);
    }
    return out;
}

std::size_t AssetsGroup::numberOfAssets() const {
    return filtered().size();
}

std::shared_ptr<const Image> AssetsGroup::posterImage() const {
    const auto shown = filtered();
    return shown.empty() ? nullptr : shown.back()->thumbnail();
}

void AssetsGroup::enumerateAssetsUsingBlock(const AssetBlock& block) const {
    if (!block) return;
    // The walk uses its own list, so a block that adds assets or changes the filter does not
    // disturb it.
    const auto shown = filtered();
    bool stop = false;
    for (std::size_t i = 0; i < shown.size() && !stop; ++i) block(shown[i], i, stop);
    if (!stop) block(nullptr, kNoIndex, stop);
}

}  // namespace platform
