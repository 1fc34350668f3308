#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Asset;
class Image;

using AssetsGroupType = unsigned;
namespace assets_group_type {
constexpr AssetsGroupType Library = 1 << 0;
constexpr AssetsGroupType Album = 1 << 1;
constexpr AssetsGroupType Event = 1 << 2;
constexpr AssetsGroupType Faces = 1 << 3;
constexpr AssetsGroupType SavedPhotos = 1 << 4;
constexpr AssetsGroupType PhotoStream = 1 << 5;
constexpr AssetsGroupType All = 0xFFFFFFFFu;
}  // namespace assets_group_type

enum class AssetsFilter { AllAssets, AllPhotos, AllVideos };

// An album of the photo library: its name, type and photos in the album's order, seen through
// a filter.
class AssetsGroup {
  public:
    // Called per asset in order, then once more with none and kNoIndex; `stop` ends the walk.
    using AssetBlock =
        std::function<void(const std::shared_ptr<Asset>& asset, std::size_t index, bool& stop)>;
    static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

    AssetsGroup(std::string name, AssetsGroupType type, std::string persistentID);

    const std::string& name() const { return name_; }
    AssetsGroupType type() const { return type_; }
    const std::string& persistentID() const { return id_; }
    std::string url() const;

    void setAssetsFilter(AssetsFilter filter) { filter_ = filter; }
    std::size_t numberOfAssets() const;
    // The thumbnail of the album's last asset through the filter, or none.
    std::shared_ptr<const Image> posterImage() const;
    void enumerateAssetsUsingBlock(const AssetBlock& block) const;

    // The library's side: photos arrive at the end.
    void addAsset(std::shared_ptr<Asset> asset) { assets_.push_back(std::move(asset)); }

  private:
    std::vector<std::shared_ptr<Asset>> filtered() const;

    std::string name_;
    AssetsGroupType type_;
    std::string id_;
    AssetsFilter filter_ = AssetsFilter::AllAssets;
    std::vector<std::shared_ptr<Asset>> assets_;
};

}  // namespace platform
