#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Size.h"

namespace platform {

class Image;

// A picture file read as the pages see it: an image named after the file, decoded (JPEG or
// PNG, scale 1), or known by its header's size alone when its pixels cannot be decoded.
// Anything else, a truncated header or an unreadable file, gives no image.
class ImageFile {
  public:
    // Files larger than this are not pictures the app shows.
    static constexpr std::size_t kMaximumBytes = 64u << 20;

    static std::shared_ptr<const Image> imageWithContentsOfFile(const std::string& path);
    // The same for a file that stays where it is (a photo album's): a PNG is known by its
    // header's size now and its pixels are read and decoded when first asked for (from any
    // thread); anything else is read at once, as above.
    static std::shared_ptr<const Image> imageWithContentsOfLastingFile(const std::string& path);
    // A file's bytes and name when imageWithContentsOfFile gives an image for it: read and its
    // header checked, not decoded (what decodes always has a header that gives a size).
    struct Picture {
        std::string bytes;
        std::string name;
    };
    static std::optional<Picture> pictureFile(const std::string& path);
    // The same from bytes already in memory (a download), named `name`.
    static std::shared_ptr<const Image> imageWithData(const std::string& bytes,
                                                      const std::string& name);
    // The pixel size in a PNG or JPEG header.
    static std::optional<Size> pixelSize(const std::string& bytes);

  private:
    static std::optional<std::string> contentsWithinLimit(const std::string& path);
};

}  // namespace platform
