/*
 * Finds the orientation value in the TIFF block behind an EXIF header, and builds a minimal block
 * that carries it. read() strips the header, lets TiffReader settle the byte order, then follows
 * the offset at byte 4 to the first directory and walks its entries. write() appends big-endian
 * fields in file order, so their offsets follow from the order of the calls.
 */
#include "platform/ui/ExifOrientationTag.h"

#include <cstdint>

namespace platform {

namespace {

// The explicit length keeps the two trailing NULs; built from the bare literal, the view would
// stop at the first NUL and hold 4 characters.
constexpr std::string_view kExifHeader("Exif\0\0", 6);
constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;

// Bounds-checked reads from the TIFF block in its own byte order.
class TiffReader {
  public:
    explicit TiffReader(std::string_view tiff) : tiff_(tiff) {}

    // Must succeed before other reads count, since u16() and u32() depend on little_.
    bool readOrder() {
        if (tiff_.size() < 8) return false;
        if (tiff_.substr(0, 2) == "II")
            little_ = true;
        else if (tiff_.substr(0, 2) == "MM")
            little_ = false;
        else
            return false;
        // An empty optional compares unequal to 42, so a failed read gives false too.
        return u16(2) == 42;
    }

    std::optional<std::uint32_t> u16(std::size_t at) const {
        if (at + 2 > tiff_.size()) return std::nullopt;
        const auto b0 = byte(at), b1 = byte(at + 1);
        return little_ ? (b0 | b1 << 8) : (b0 << 8 | b1);
    }

    // Bytes 08 00 00 00 after "II" give hi = 0 from at + 2 and lo = 8 from at, so 8.
    std::optional<std::uint32_t> u32(std::size_t at) const {
        const auto hi = u16(little_ ? at + 2 : at), lo = u16(little_ ? at : at + 2);
        if (!hi || !lo) return std::nullopt;
        return *hi << 16 | *lo;
    }

  private:
    std::uint32_t byte(std::size_t at) const { return static_cast<unsigned char>(tiff_[at]); }

    std::string_view tiff_;
    bool little_ = false;
};

void putU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v & 0xFF));
}

void putU32(std::string& out, std::uint32_t v) {
    putU16(out, static_cast<std::uint16_t>(v >> 16));
    putU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
}

}  // namespace

std::optional<int> ExifOrientationTag::read(std::string_view app1) {
    if (app1.substr(0, kExifHeader.size()) != kExifHeader) return std::nullopt;
    TiffReader tiff(app1.substr(kExifHeader.size()));
    if (!tiff.readOrder()) return std::nullopt;
    const auto ifd = tiff.u32(4);
    if (!ifd) return std::nullopt;
    const auto count = tiff.u16(*ifd);
    if (!count) return std::nullopt;
    for (std::uint32_t i = 0; i < *count; ++i) {
        // Entries are 12 bytes long and follow a 2-byte count: with the directory at 8, they start
        // at 10, 22, 34.
        const std::size_t entry = std::size_t(*ifd) + 2 + std::size_t(i) * 12;
        const auto tag = tiff.u16(entry);
        if (!tag) return std::nullopt;
        if (*tag != kOrientationTag) continue;
        if (tiff.u16(entry + 2) != kShortType) return std::nullopt;
        // The value follows tag (2), type (2) and count (4). A short fills the first two bytes of
        // its 4-byte field in either byte order.
        const auto value = tiff.u16(entry + 8);
        if (!value) return std::nullopt;
        return static_cast<int>(*value);
    }
    return std::nullopt;
}

std::string ExifOrientationTag::write(int tag) {
    std::string out(kExifHeader);
    out += "MM";
    putU16(out, 42);
    putU32(out, 8);  // the first directory follows the header
    putU16(out, 1);
    putU16(out, kOrientationTag);
    putU16(out, kShortType);
    putU32(out, 1);
    putU16(out, static_cast<std::uint16_t>(tag));
    // Pads the 4-byte value field that the short half fills.
    putU16(out, 0);
    putU32(out, 0);  // no next directory
    return out;
}

}  // namespace platform
