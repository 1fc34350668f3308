#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/ui/Bitmap.h"

namespace platform {

// A picture file's pixels, decoded the first time they are asked for (from any thread, once).
// A bundle's pictures are mostly shown by name and size alone; their pixels are only needed
// when something draws or encodes them, and until then they cost neither the decoding nor four
// bytes a pixel of memory.
class DeferredBitmap {
  public:
    explicit DeferredBitmap(std::string bytes) : bytes_(std::move(bytes)) {}
    DeferredBitmap(const DeferredBitmap&) = delete;
    DeferredBitmap& operator=(const DeferredBitmap&) = delete;

    // Null when the bytes do not decode.
    const std::shared_ptr<const Bitmap>& bitmap() const;

  private:
    mutable std::once_flag decoded_;
    mutable std::string bytes_;
    mutable std::shared_ptr<const Bitmap> bitmap_;
};

}  // namespace platform
