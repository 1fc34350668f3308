#pragma once

#include <cstdlib>
#include <memory>

#include "platform/ui/Bitmap.h"

namespace platform::testing {

// Four coloured quarters (red top left, green top right, blue bottom left, yellow bottom
// right), so that any turn or mirror of a picture shows in its corners.
inline std::shared_ptr<Bitmap> quarters(std::size_t width, std::size_t height) {
    auto b = Bitmap::make(width, height);
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < width; ++x) {
            const bool right = x >= width / 2, bottom = y >= height / 2;
            Pixel p{0, 0, 0, 255};
            if (!right && !bottom) p.r = 255;
            if (right && !bottom) p.g = 255;
            if (!right && bottom) p.b = 255;
            if (right && bottom) p.r = p.g = 255;
            b->setPixel(x, y, p);
        }
    return b;
}

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kYellow{255, 255, 0, 255};

// Colours after lossy coding: each channel within the tolerance.
inline bool near(Pixel a, Pixel b, int tolerance = 24) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

}  // namespace platform::testing
