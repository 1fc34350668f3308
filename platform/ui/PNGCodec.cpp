/*
 * Turns PNG bytes into an RGBA Bitmap and back with libpng's png_image calls. Decoding goes from
 * signature to header to size check to pixels, and each stage can end it with null; encoding
 * measures first and then writes.
 */
#include "platform/ui/PNGCodec.h"

#include <png.h>

#include <cstring>

namespace platform {

bool PNGCodec::looksLikePNG(std::string_view bytes) {
    return bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) == 0;
}

std::shared_ptr<Bitmap> PNGCodec::decode(std::string_view bytes) {
    if (!looksLikePNG(bytes)) return nullptr;
    png_image image;
    // libpng wants the struct zeroed, apart from the version, before its first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
    // Checked from the header alone, before memory for the pixels is taken.
    if (!Bitmap::sizeIsAcceptable(image.width, image.height)) {
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    auto bitmap = Bitmap::make(image.width, image.height);
    // A stride of 0 means rows without gaps, width * 4 bytes each.
    if (!png_image_finish_read(&image, nullptr, bitmap->data(), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    return bitmap;
}

std::optional<std::string> PNGCodec::encode(const Bitmap& bitmap) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width());
    image.height = static_cast<png_uint_32>(bitmap.height());
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no output buffer this only works out the size needed.
    if (!png_image_write_get_memory_size(image, size, 0, bitmap.data(), 0, nullptr))
        return std::nullopt;
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, bitmap.data(), 0, nullptr))
        return std::nullopt;
    out.resize(size);
    return out;
}

}  // namespace platform
