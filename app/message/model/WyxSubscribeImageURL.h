#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// Addresses of the resource proxy's open images: its open-image base address (the setting
// "resourceProxy.openImageAddress", ending in "/player/img/open/"), the resource id and a
// resolution suffix. The id is escaped as one path piece, so an id from a reply can never
// reach another path of the proxy.
class WyxSubscribeImageURL {
  public:
    static constexpr const char* kSettingKey = "resourceProxy.openImageAddress";
    static constexpr const char* kIconSuffix = "/resolution/120x120";
    static constexpr const char* kMessageIconSuffix = "/resolution/60x60";
    static constexpr const char* kArticleCoverSuffix = "/resolution/548x260";

    // An absent or non-text id counts as the empty id.
    static std::string imageUrl(const nlohmann::json& resourceId, std::string_view suffix);
    // An article cover: an `articleIcon` beginning "http" is a whole address already.
    static std::string articleIconUrl(const nlohmann::json& articleIcon);
};
