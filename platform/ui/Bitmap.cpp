/*
 * Stores and changes RGBA pixels in one block of bytes, four per pixel. make and adopt check the
 * size before a bitmap exists and return null when it is refused; the constructors don't check.
 * Single-pixel calls test their coordinates, whereas row() does not.
 */
#include "platform/ui/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Expects 0 to 1 and rounds to nearest: 0.5 gives 127.5, stored as 128.
std::uint8_t channel(double value) {
    return static_cast<std::uint8_t>(std::lround(value * 255));
}

}  // namespace

Pixel Pixel::fromColor(const Color& color) {
    return {channel(color.red), channel(color.green), channel(color.blue), channel(color.alpha)};
}

bool Bitmap::sizeIsAcceptable(std::size_t width, std::size_t height) {
    // The sides are tested first, which keeps the product at 2^30 or less, so it can't overflow.
    // At the full width of 32768, the height may reach 8192.
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           width * height <= kMaxPixels;
}

std::shared_ptr<Bitmap> Bitmap::make(std::size_t width, std::size_t height, Pixel fill) {
    if (!sizeIsAcceptable(width, height)) return nullptr;
    return std::make_shared<Bitmap>(width, height, fill);
}

std::shared_ptr<Bitmap> Bitmap::adopt(std::size_t width, std::size_t height,
                                      std::vector<std::uint8_t> rgba) {
    if (!sizeIsAcceptable(width, height) || rgba.size() != width * height * 4) return nullptr;
    return std::make_shared<Bitmap>(width, height, std::move(rgba));
}

Bitmap::Bitmap(std::size_t width, std::size_t height, Pixel fill)
    : width_(width), height_(height), data_(width * height * 4) {
    // The storage starts clear.
    if (fill != Pixel()) this->fill(fill);
}

Pixel Bitmap::pixelAt(std::size_t x, std::size_t y) const {
    if (x >= width_ || y >= height_) return {};
    const std::uint8_t* p = row(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::setPixel(std::size_t x, std::size_t y, Pixel pixel) {
    if (x >= width_ || y >= height_) return;
    std::uint8_t* p = row(y) + x * 4;
    p[0] = pixel.r;
    p[1] = pixel.g;
    p[2] = pixel.b;
    p[3] = pixel.a;
}

// Colours aren't premultiplied, so each is weighted by its alpha and divided by the resulting
// alpha. Red 200 at alpha 51 over opaque red 100 gives 200 * 0.2 + 100 * 0.8 = 120. Clear sources
// return early, so outA is above 0 at the division.
void Bitmap::blendPixel(std::size_t x, std::size_t y, Pixel src) {
    if (src.a == 255) return setPixel(x, y, src);
    if (src.a == 0 || x >= width_ || y >= height_) return;
    const Pixel dst = pixelAt(x, y);
    const double sa = src.a / 255.0;
    const double da = dst.a / 255.0 * (1 - sa);
    const double outA = sa + da;
    const auto mix = [&](std::uint8_t s, std::uint8_t d) {
        return static_cast<std::uint8_t>(std::lround((s * sa + d * da) / outA));
    };
    setPixel(x, y, {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), channel(outA)});
}

void Bitmap::fill(Pixel pixel) {
    if (data_.size() < 4) return;
    const std::uint8_t rgba[4] = {pixel.r, pixel.g, pixel.b, pixel.a};
    std::memcpy(data_.data(), rgba, 4);
    // Doubling what is filled so far: a few large copies instead of a store per channel.
    const std::size_t whole = data_.size() / 4 * 4;
    // The step never exceeds what is already filled, so source and destination don't overlap, as
    // memcpy requires. Ten pixels fill as 4, 8, 16, 32, then 40 bytes.
    for (std::size_t done = 4; done < whole;) {
        const std::size_t step = std::min(done, whole - done);
        std::memcpy(data_.data() + done, data_.data(), step);
        done += step;
    }
}

}  // namespace platform
