#include "platform/ui/ImageFile.h"

#include <cstdint>
#include <filesystem>

#include "platform/foundation/FileManager.h"
#include "platform/ui/Image.h"

namespace platform {

namespace {

std::uint32_t bigEndian(const std::string& bytes, std::size_t at, std::size_t width) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < width; ++i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

std::optional<Size> pngSize(const std::string& bytes) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    const auto w = bigEndian(bytes, 16, 4), h = bigEndian(bytes, 20, 4);
    if (w == 0 || h == 0) return std::nullopt;
    return Size(w, h);
}

// Walks the JPEG segments to the first start-of-frame marker.
std::optional<Size> jpegSize(const std::string& bytes) {
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xD8)
        return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
        const unsigned marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame before the data
        const std::size_t length = bigEndian(bytes, at + 2, 2);
        if (length < 2 || at + 2 + length > bytes.size()) return std::nullopt;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7) return std::nullopt;
            const auto h = bigEndian(bytes, at + 5, 2), w = bigEndian(bytes, at + 7, 2);
            if (w == 0 || h == 0) return std::nullopt;
            return Size(w, h);
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Size> ImageFile::pixelSize(const std::string& bytes) {
    if (auto png = pngSize(bytes)) return png;
    return jpegSize(bytes);
}

std::shared_ptr<const Image> ImageFile::imageWithData(const std::string& bytes,
                                                      const std::string& name) {
    Image::Description d;
    d.name = name;
    d.scale = 1;
    if (auto decoded = Image::imageWithData(bytes)) {
        d.size = decoded->size();
        d.orientation = decoded->imageOrientation();
        d.bitmap = decoded->bitmap();
        return std::make_shared<const Image>(d);
    }
    // Pixels the decoders cannot read still show by the header's size.
    const auto pixels = pixelSize(bytes);
    if (!pixels) return nullptr;
    d.size = *pixels;
    return std::make_shared<const Image>(d);
}

std::shared_ptr<const Image> ImageFile::imageWithContentsOfFile(const std::string& path) {
    const auto bytes = contentsWithinLimit(path);
    if (!bytes) return nullptr;
    return imageWithData(*bytes, std::filesystem::path(path).filename().string());
}

std::shared_ptr<const Image> ImageFile::imageWithContentsOfLastingFile(const std::string& path) {
    // The signature and the header chunk's length, type, width and height.
    constexpr std::size_t kHeaderBytes = 24;
    const auto size = FileManager::fileSize(path);
    if (!size || *size > kMaximumBytes) return nullptr;
    const auto head = FileManager::readChunk(path, 0, kHeaderBytes);
    const auto pixels = head ? pngSize(*head) : std::nullopt;
    if (!pixels) return imageWithContentsOfFile(path);
    // Decoded or not, a PNG shows at its header's size, as imageWithData gives it.
    Image::Description d;
    d.name = std::filesystem::path(path).filename().string();
    d.scale = 1;
    d.size = *pixels;
    d.deferred = std::make_shared<const DeferredBitmap>(path);
    return std::make_shared<const Image>(d);
}

std::optional<ImageFile::Picture> ImageFile::pictureFile(const std::string& path) {
    auto bytes = contentsWithinLimit(path);
    if (!bytes || !pixelSize(*bytes)) return std::nullopt;
    return Picture{std::move(*bytes), std::filesystem::path(path).filename().string()};
}

std::optional<std::string> ImageFile::contentsWithinLimit(const std::string& path) {
    const auto size = FileManager::fileSize(path);
    if (!size || *size > kMaximumBytes) return std::nullopt;
    auto bytes = FileManager::readFile(path);
    if (!bytes) return std::nullopt;
    return std::move(*bytes.value);
}

}  // namespace platform
