#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/Color.h"

namespace platform {

// One pixel, 8 bits per channel, not premultiplied.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    static Pixel fromColor(const Color& color);
    bool operator==(const Pixel&) const = default;
};

// A picture's pixels: rows from the top, each pixel RGBA. Sizes are bounded (kMaxPixels) so a
// hostile header never makes an absurd allocation.
class Bitmap {
  public:
    static constexpr std::size_t kMaxSide = 1 << 15;
    static constexpr std::size_t kMaxPixels = std::size_t(1) << 28;

    // Nothing when a side is 0 or the picture is too large.
    static std::shared_ptr<Bitmap> make(std::size_t width, std::size_t height,
                                        Pixel fill = Pixel());
    static bool sizeIsAcceptable(std::size_t width, std::size_t height);
    // Takes over RGBA rows already filled; nothing when their size does not match.
    static std::shared_ptr<Bitmap> adopt(std::size_t width, std::size_t height,
                                         std::vector<std::uint8_t> rgba);

    std::size_t width() const { return width_; }
    std::size_t height() const { return height_; }
    // A point outside reads as a clear pixel.
    Pixel pixelAt(std::size_t x, std::size_t y) const;
    void setPixel(std::size_t x, std::size_t y, Pixel pixel);
    // Source-over: the pixel blended on what is there.
    void blendPixel(std::size_t x, std::size_t y, Pixel pixel);
    void fill(Pixel pixel);

    std::uint8_t* row(std::size_t y) { return data_.data() + y * width_ * 4; }
    const std::uint8_t* row(std::size_t y) const { return data_.data() + y * width_ * 4; }
    std::uint8_t* data() { return data_.data(); }
    const std::uint8_t* data() const { return data_.data(); }
    bool operator==(const Bitmap&) const = default;

    Bitmap(std::size_t width, std::size_t height, Pixel fill);
    Bitmap(std::size_t width, std::size_t height, std::vector<std::uint8_t> rgba)
        : width_(width), height_(height), data_(std::move(rgba)) {}

  private:
    std::size_t width_;
    std::size_t height_;
    std::vector<std::uint8_t> data_;
};

}  // namespace platform
