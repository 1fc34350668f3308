#pragma once

#include <string>

#include "app/composer/social/KibHeadIcon.h"

// The author's avatar in the community's topic and review rows.
class ZoneHeadIcon : public KibHeadIcon {
  public:
    static constexpr const char* kPlaceholderImage = "rev_default_man";

    using KibHeadIcon::KibHeadIcon;

    // Avatars are cached under their address: the loader's key function is reset first, since
    // the thumbnails of the same rows set their own.
    void setIconUrl(const std::string& iconUrl);
};
