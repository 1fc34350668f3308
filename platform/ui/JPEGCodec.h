#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/DecodedPicture.h"

namespace platform {

// JPEG through libjpeg-turbo. Neither direction throws or aborts: a broken or truncated file, or
// one too large for a Bitmap, gives nothing.
class JPEGCodec {
  public:
    static bool looksLikeJPEG(std::string_view bytes);
    // The pixels (grey and colour files alike) and the EXIF orientation.
    static std::optional<DecodedPicture> decode(std::string_view bytes);
    // Quality 0…1 as the platform takes it (libjpeg's 1…100); the orientation is written as an
    // EXIF tag when it is not Up. Alpha is dropped onto black, as for a premultiplied bitmap.
    static std::optional<std::string> encode(const Bitmap& bitmap, double quality,
                                             ImageOrientation orientation = ImageOrientation::Up);
    // The libjpeg quality a platform quality stands for.
    static int libjpegQuality(double quality);
};

}  // namespace platform
