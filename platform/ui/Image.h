#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Color.h"
#include "platform/ui/DeferredBitmap.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/ImageOrientation.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Size.h"

namespace platform {

enum class ImageRenderingMode { Automatic = 0, AlwaysOriginal, AlwaysTemplate };

// An image as the pages see it: its name, size in points, scale, orientation, rendering mode
// and cap insets. Images are immutable and shared; the variants make new ones.
class Image {
  public:
    struct Description {
        std::string name;
        Size size;
        double scale = 1;
        ImageOrientation orientation = ImageOrientation::Up;
        ImageRenderingMode renderingMode = ImageRenderingMode::Automatic;
        EdgeInsets capInsets;
        std::optional<Color> solidColor;
        // The pixels, as stored (not yet turned by the orientation).
        std::shared_ptr<const Bitmap> bitmap;
        // Without them, a PNG file's pixels decoded when first asked for.
        std::shared_ptr<const DeferredBitmap> deferred;
    };

    explicit Image(Description description) : d_(std::move(description)) {}

    // The named image, made once and cached: one registered under the name, else the bundle's
    // file of that name, as the phone finds it: with or without ".png" or ".jpg" and "@2x"
    // written in the name, "<name>@2x" before "<name>" (size read from the file). Nothing when
    // there is none; the name is then kept among the missing ones. Safe from any thread.
    static std::shared_ptr<const Image> imageNamed(const std::string& name);
    // Each name imageNamed found no picture for, once, in the order asked; dropped with the
    // shared instances.
    static std::vector<std::string> missingNamedImages();
    // Host and test hook: an image of that name and size with no file behind it.
    static void registerNamedImage(const std::string& name, Size size, double scale = 2);
    // A picture filled with one colour (what drawing a filled rectangle gives).
    static std::shared_ptr<const Image> solid(Color color, Size size, double scale = 1);

    const std::string& name() const { return d_.name; }
    Size size() const { return d_.size; }
    double scale() const { return d_.scale; }
    Size pixelSize() const { return {d_.size.width * d_.scale, d_.size.height * d_.scale}; }
    ImageOrientation imageOrientation() const { return d_.orientation; }
    ImageRenderingMode renderingMode() const { return d_.renderingMode; }
    EdgeInsets capInsets() const { return d_.capInsets; }
    const std::optional<Color>& solidColor() const { return d_.solidColor; }

    std::shared_ptr<const Image> imageWithRenderingMode(ImageRenderingMode mode) const;
    std::shared_ptr<const Image> resizableImageWithCapInsets(EdgeInsets insets) const;
    // The older form: left and top caps, the right and bottom ones one point in from them.
    std::shared_ptr<const Image> stretchableImageWithLeftCapWidth(double left, double top) const;

    // The name, else "solid #rrggbb", else "WxH", for dumps.
    std::string description() const;

    // Pictures from JPEG or PNG bytes (a JPEG's EXIF orientation kept); nothing for anything
    // else or a broken file. The size in points is the bitmap's, turned by the orientation,
    // divided by the scale.
    static std::shared_ptr<const Image> imageWithData(std::string_view bytes, double scale = 1);
    // A file named "…@2x.…" or "…@3x.…" has that scale. Nothing when unreadable.
    static std::shared_ptr<const Image> imageWithContentsOfFile(const std::string& path);
    static std::shared_ptr<const Image> imageWithBitmap(
        std::shared_ptr<const Bitmap> bitmap, double scale = 1,
        ImageOrientation orientation = ImageOrientation::Up);
    // The pixels; a named PNG decodes them here, the first time.
    const std::shared_ptr<const Bitmap>& bitmap() const;
    // The pixels to draw or encode: the bitmap, else the solid colour (or clear pixels for an
    // image known only by its size) at the pixel size, rounded up. Null for an empty image.
    std::shared_ptr<const Bitmap> renderedBitmap() const;
    // The width and height in pixels renderedBitmap gives, without making the pixels of an image
    // that has none of its own; 0 × 0 for an empty image.
    Size renderedPixelSize() const;
    // For an image without pixels of its own, the one pixel renderedBitmap fills it with (the
    // solid colour, else clear); nothing for one with a bitmap and for an empty image.
    std::optional<Pixel> uniformPixel() const;
    // Into the current graphics context, upright as its orientation says; nothing without one.
    void drawInRect(const Rect& rect) const;
    void drawAtPoint(Point point) const { drawInRect({point, d_.size}); }

  private:
    Pixel uniformFill() const;

    Description d_;
};

}  // namespace platform
