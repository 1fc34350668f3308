#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Bitmap.h"

namespace platform {

// PNG through libpng's simplified interface; failures give nothing.
class PNGCodec {
  public:
    static bool looksLikePNG(std::string_view bytes);
    // Null when the bytes are not a whole, readable PNG.
    static std::shared_ptr<Bitmap> decode(std::string_view bytes);
    static std::optional<std::string> encode(const Bitmap& bitmap);
};

}  // namespace platform
