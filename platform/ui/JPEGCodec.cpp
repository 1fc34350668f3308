/*
 * Turns JPEG bytes into RGBA pixels with an orientation, and a bitmap back into JPEG bytes, one
 * row at a time through libjpeg. Both directions follow the same course: the public call owns the
 * C++ buffers, and a helper runs the libjpeg calls in their required order. A fatal error jumps
 * back into that helper, which destroys the libjpeg object and returns false. The public calls
 * turn that into an empty optional.
 */
#include "platform/ui/JPEGCodec.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/ui/ExifOrientationTag.h"

namespace platform {

namespace {

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back to the
// call that began the work. Only C frames and trivially destructible objects lie in between.
struct ErrorJump {
    // Must stay the first member: libjpeg hands back a pointer to the manager, and jumpOnError
    // casts it to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

// Warnings are counted, not printed: a file cut short only warns, and is refused after.
void countWarnings(j_common_ptr info, int level) {
    // Negative levels are corrupt-data warnings; trace messages from 0 up are dropped.
    if (level < 0) ++info->err->num_warnings;
}

void installErrors(ErrorJump& errors, jpeg_error_mgr*& slot) {
    // jpeg_std_error fills in every handler, so the two replacements have to come after it.
    slot = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpOnError;
    errors.manager.emit_message = countWarnings;
}

std::optional<int> exifTag(j_decompress_ptr info) {
    for (jpeg_saved_marker_ptr m = info->marker_list; m; m = m->next) {
        // APP1 carries XMP as well as EXIF, so a segment without an orientation does not end the
        // search.
        if (m->marker != JPEG_APP0 + 1) continue;
        const auto tag = ExifOrientationTag::read(
            std::string_view(reinterpret_cast<const char*>(m->data), m->data_length));
        if (tag) return tag;
    }
    return std::nullopt;
}

// The decompression proper; false on any error. `pixels` is sized here once the header is read.
bool decompress(std::string_view bytes, std::vector<std::uint8_t>& pixels, unsigned& width,
                unsigned& height, int& orientationTag) {
    jpeg_decompress_struct info;
    ErrorJump errors;
    installErrors(errors, info.err);
    // setjmp gives 0 on the first pass and 1 when jumpOnError lands here. The pixel vector belongs
    // to the caller, so the jump skips no destructor.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    // Has to precede the header read, since libjpeg discards APP1 segments by default. 0xFFFF
    // covers the longest segment a 16-bit length can state.
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    // The header alone gives the size, so an unacceptable one is refused before any pixel memory
    // is taken.
    if (!Bitmap::sizeIsAcceptable(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    orientationTag = exifTag(&info).value_or(1);
    // Reading the header resets the output colour space to its default, so the choice goes between
    // that and the start. RGBA gives the 4 bytes per pixel used below.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    width = info.output_width;
    height = info.output_height;
    // Widened before multiplying, so the product is not computed in 32 bits: 4000 × 3000 takes
    // 48,000,000 bytes.
    pixels.resize(std::size_t(width) * height * 4);
    while (info.output_scanline < info.output_height) {
        // output_scanline advances with each read; at width 100, row 2 begins at byte 800.
        JSAMPROW row = pixels.data() + std::size_t(info.output_scanline) * width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    // A single warning is enough to refuse the picture, even though every row has been filled.
    const bool whole = info.err->num_warnings == 0;
    jpeg_destroy_decompress(&info);
    return whole;
}

// One row of the bitmap as libjpeg takes it: RGB with the alpha applied (onto black).
void premultipliedRow(const Bitmap& bitmap, std::size_t y, std::uint8_t* rgb) {
    const std::uint8_t* src = bitmap.row(y);
    for (std::size_t i = 0, n = bitmap.width(); i < n; ++i) {
        const unsigned a = src[i * 4 + 3];
        // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100.
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + c] = static_cast<std::uint8_t>((src[i * 4 + c] * a + 127) / 255);
    }
}

// `row` holds one row of RGB: each is converted as it is written, so no copy of the whole
// picture is made.
bool compress(const Bitmap& bitmap, std::uint8_t* row, int quality, const std::string& exif,
              unsigned char*& out, unsigned long& outSize) {
    jpeg_compress_struct info;
    ErrorJump errors;
    installErrors(errors, info.err);
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = static_cast<JDIMENSION>(bitmap.width());
    info.image_height = static_cast<JDIMENSION>(bitmap.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space and also set a quality, so this stands after
    // the one and before the other.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // libjpeg takes extra markers only after the start and before the first row.
    if (!exif.empty())
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.data()),
                          static_cast<unsigned>(exif.size()));
    while (info.next_scanline < info.image_height) {
        premultipliedRow(bitmap, info.next_scanline, row);
        JSAMPROW rows[] = {row};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

bool JPEGCodec::looksLikeJPEG(std::string_view bytes) {
    return bytes.size() >= 3 && std::memcmp(bytes.data(), "\xFF\xD8\xFF", 3) == 0;
}

std::optional<DecodedPicture> JPEGCodec::decode(std::string_view bytes) {
    if (!looksLikeJPEG(bytes)) return std::nullopt;
    std::vector<std::uint8_t> pixels;
    unsigned width = 0, height = 0;
    int tag = 1;
    if (!decompress(bytes, pixels, width, height, tag)) return std::nullopt;
    auto bitmap = Bitmap::adopt(width, height, std::move(pixels));
    if (!bitmap) return std::nullopt;
    return DecodedPicture{bitmap, imageOrientationFromExif(tag)};
}

int JPEGCodec::libjpegQuality(double quality) {
    // Written as a negation so that NaN also becomes 0, which the clamp raises to 1; 0.8 gives 80.
    if (!(quality >= 0)) quality = 0;
    return std::clamp(static_cast<int>(std::lround(quality * 100)), 1, 100);
}

std::optional<std::string> JPEGCodec::encode(const Bitmap& bitmap, double quality,
                                             ImageOrientation orientation) {
    // Allocated here, outside the frame that libjpeg errors jump back into.
    std::vector<std::uint8_t> row(bitmap.width() * 3);
    const std::string exif = orientation == ImageOrientation::Up
                                 ? std::string()
                                 : ExifOrientationTag::write(exifFromImageOrientation(orientation));
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    const bool ok = compress(bitmap, row.data(), libjpegQuality(quality), exif, out, outSize);
    std::optional<std::string> result;
    if (ok && out) result = std::string(reinterpret_cast<const char*>(out), outSize);
    // libjpeg allocates this buffer with malloc, hence free; the result already holds its own
    // copy.
    std::free(out);
    return result;
}

}  // namespace platform
