#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Image.h"

namespace platform {

// An image's bytes as a JPEG (quality 0…1, the orientation kept as an EXIF tag) or a PNG (the
// pixels as stored). Nothing for no image or one without pixels to give.
std::optional<std::string> ImageJPEGRepresentation(const std::shared_ptr<const Image>& image,
                                                   double compressionQuality);
std::optional<std::string> ImagePNGRepresentation(const std::shared_ptr<const Image>& image);

}  // namespace platform
