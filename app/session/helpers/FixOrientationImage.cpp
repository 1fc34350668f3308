#include "app/session/helpers/FixOrientationImage.h"

#include <numbers>
#include <optional>

#include "platform/ui/GraphicsContext.h"

using platform::AffineTransform;
using platform::ImageOrientation;

namespace {

constexpr double kPi = std::numbers::pi;

struct Turn {
    AffineTransform transform;
    bool swapsSides = false;
};

// How the stored bitmap (w × h pixels) is turned to stand upright.
std::optional<Turn> turnFor(ImageOrientation orientation, double w, double h) {
    using T = AffineTransform;
    switch (orientation) {
        case ImageOrientation::Up:
            return Turn{T::identity(), false};
        case ImageOrientation::Down:
            return Turn{T::translation(w, h).rotated(kPi), false};
        case ImageOrientation::Left:
            return Turn{T::translation(0, w).rotated(3 * kPi / 2), true};
        case ImageOrientation::Right:
            return Turn{T::translation(h, 0).rotated(kPi / 2), true};
        case ImageOrientation::UpMirrored:
            return Turn{T::translation(w, 0).scaled(-1, 1), false};
        case ImageOrientation::DownMirrored:
            return Turn{T::translation(0, h).scaled(1, -1), false};
        case ImageOrientation::LeftMirrored:
            return Turn{T::translation(h, w).scaled(-1, 1).rotated(3 * kPi / 2), true};
        case ImageOrientation::RightMirrored:
            return Turn{T::scale(-1, 1).rotated(kPi / 2), true};
    }
    return std::nullopt;
}

// The size the longer side of 960 pixels allows, before any swap of sides.
platform::Size cappedSize(double w, double h) {
    const double cap = FixOrientationImage::kMaxPixels;
    if (w <= cap && h <= cap) return {w, h};
    const double ratio = w / h;
    if (ratio > 1) return {cap, cap / ratio};
    return {ratio * cap, cap};
}

}  // namespace

FixOrientationImage::Result FixOrientationImage::fixOrientationImage(
    const std::shared_ptr<const platform::Image>& image) {
    // The size alone: a picture without pixels of its own is not made twice over to learn it.
    const platform::Size stored = image ? image->renderedPixelSize() : platform::Size();
    if (stored.width == 0 || stored.height == 0) return {nullptr, "No image"};
    const double w = stored.width, h = stored.height;
    const auto orientation = image->imageOrientation();
    const auto turn = turnFor(orientation, w, h);
    if (!turn) return {nullptr, kInvalidOrientation};

    platform::Size bounds = cappedSize(w, h);
    const double r = bounds.width / w;
    if (turn->swapsSides) bounds = {bounds.height, bounds.width};

    // A context of its own rather than the main thread's current one, so that a photo may be
    // turned on a background queue.
    const auto context = platform::GraphicsContext::makeBitmapContext(bounds);
    if (!context) return {nullptr, "No image"};
    if (orientation == ImageOrientation::Right || orientation == ImageOrientation::Left) {
        context->scaleCTM(-r, r);
        context->translateCTM(-h, 0);
    } else {
        // The flip back must span the height the turned bitmap has: for the mirrored quarter
        // turns that is its width, or the picture lands shifted by the difference.
        context->scaleCTM(r, -r);
        context->translateCTM(0, turn->swapsSides ? -w : -h);
    }
    context->concatCTM(turn->transform);
    context->drawImage({0, 0, w, h}, image);
    auto upright = context->makeImage();
    return {upright, upright ? std::string() : "No image"};
}
