// Outside bytes as a picture file (a downloaded or cached picture, a photo): no decoder may fault
// or read past the bytes, and whatever decodes has pixels of its stated size that encode again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ui/ExifOrientationTag.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageRepresentation.h"

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)platform::ExifOrientationTag::read(bytes);
    auto image = platform::Image::imageWithData(bytes);
    if (!image) return 0;
    const auto& bitmap = image->bitmap();
    check(bitmap && bitmap->width() > 0 && bitmap->height() > 0);
    if (bitmap->width() * bitmap->height() <= 256 * 256) {
        check(platform::ImagePNGRepresentation(image).has_value());
        check(platform::ImageJPEGRepresentation(image, 0.5).has_value());
    }
    return 0;
}
