#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/ui/Bitmap.h"

namespace platform {

// A PNG file's pixels, read and decoded the first time they are asked for (from any thread,
// once). A bundle's pictures are mostly shown by name and size alone; their pixels are only
// needed when something draws or encodes them, and until then they cost neither the reading of
// the file, nor the decoding, nor four bytes a pixel of memory.
class DeferredBitmap {
  public:
    explicit DeferredBitmap(std::filesystem::path file) : file_(std::move(file)) {}
    DeferredBitmap(const DeferredBitmap&) = delete;
    DeferredBitmap& operator=(const DeferredBitmap&) = delete;

    // Null when the file cannot be read or does not decode.
    const std::shared_ptr<const Bitmap>& bitmap() const;

  private:
    const std::filesystem::path file_;
    mutable std::once_flag decoded_;
    mutable std::shared_ptr<const Bitmap> bitmap_;
};

}  // namespace platform
