#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The orientation tag (0x0112) of a JPEG's EXIF segment: read from an APP1 payload, or written
// as the smallest such payload.
class ExifOrientationTag {
  public:
    // The tag's value from a payload that starts with "Exif\0\0"; nothing when it is not there
    // or the payload is cut short or malformed.
    static std::optional<int> read(std::string_view app1);
    // An APP1 payload holding only the orientation tag, big-endian.
    static std::string write(int tag);
};

}  // namespace platform
