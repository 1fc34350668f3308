#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AffineTransform.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ScanlineFiller.h"

namespace platform {

class Image;

enum class InterpolationQuality { Default = 0, None, Low, Medium, High };

// A drawing surface with the platform's state: a current transform (CTM) from user space to
// device pixels, fill and stroke colours, a line width, a stack of saved states. A bitmap
// context paints real pixels (pixel centres decide coverage, no anti-aliasing); every context
// also records its draw calls, so tests read what a view drew.
//
// User space starts with the origin at the top left and y down, scaled by the context's scale.
class GraphicsContext {
  public:
    struct DrawCall {
        enum class Kind { FillRect, ClearRect, FillPath, StrokePath, DrawImage, DrawText };
        Kind kind = Kind::FillRect;
        // In user space at the time of the call (a path's bounds for paths).
        Rect rect;
        AffineTransform ctm;
        Color color;
        std::shared_ptr<const Image> image;
        std::optional<BezierPath> path;
        FillRule rule = FillRule::NonZero;
        double lineWidth = 1;
        std::string text;
        Font font;
        // Images: drawn upright by their orientation (true), or as the bitmap is stored with its
        // top row at the rectangle's max y (false, the bare bitmap draw).
        bool upright = false;
    };

    // Pixels of size × scale, rounded up; null when that is empty or too large.
    static std::shared_ptr<GraphicsContext> makeBitmapContext(Size size, double scale = 1,
                                                              bool opaque = false);
    // Records only: a view's display pass draws into one.
    static std::shared_ptr<GraphicsContext> makeRecordingContext(Size size);

    Size size() const { return size_; }
    double scale() const { return scale_; }
    // Null for a recording context.
    const std::shared_ptr<Bitmap>& bitmap() const { return bitmap_; }
    // The pixels so far as an image of the context's scale; null for a recording context.
    std::shared_ptr<const Image> makeImage() const;
    const std::vector<DrawCall>& drawCalls() const { return calls_; }
    // Room for that many more draws, for a drawing that knows its count: a long text's draws
    // are not moved again and again as the record grows.
    void reserveDrawCalls(std::size_t count) { calls_.reserve(calls_.size() + count); }

    void saveGState();
    // Does nothing without a saved state.
    void restoreGState();
    const AffineTransform& getCTM() const { return state_.ctm; }
    void translateCTM(double tx, double ty);
    void scaleCTM(double sx, double sy);
    void rotateCTM(double angle);
    void concatCTM(const AffineTransform& transform);

    void setFillColor(const Color& color) { state_.fill = color; }
    void setStrokeColor(const Color& color) { state_.stroke = color; }
    void setLineWidth(double width) { state_.lineWidth = width; }
    void setInterpolationQuality(InterpolationQuality q) { state_.interpolation = q; }
    const Color& fillColor() const { return state_.fill; }
    const Color& strokeColor() const { return state_.stroke; }

    void fillRect(const Rect& rect);
    // Pixels become clear (not blended).
    void clearRect(const Rect& rect);
    void fillPath(const BezierPath& path, FillRule rule = FillRule::NonZero);
    // Each piece of the path as a band of the line width; no joins or caps beyond that.
    void strokePath(const BezierPath& path);
    // The bare bitmap, ignoring the orientation, its top row at the rectangle's max y (the
    // platform's bitmap draw, which shows upside down in a y-down space).
    void drawImage(const Rect& rect, const std::shared_ptr<const Image>& image);
    // Upright in the rectangle as the image's orientation says (the image's own draw).
    void drawImageInRect(const std::shared_ptr<const Image>& image, const Rect& rect);
    // Recorded only; no glyphs are painted.
    void drawText(const std::string& text, const Rect& rect, const Font& font, const Color& color);

  private:
    struct State {
        AffineTransform ctm;
        Color fill = Color::blackColor();
        Color stroke = Color::blackColor();
        double lineWidth = 1;
        InterpolationQuality interpolation = InterpolationQuality::Default;
    };

    GraphicsContext(Size size, double scale, std::shared_ptr<Bitmap> bitmap);
    DrawCall call(DrawCall::Kind kind, const Rect& rect) const;
    std::vector<ScanlineFiller::Polygon> toDevice(
        const std::vector<ScanlineFiller::Polygon>&) const;
    void paintPolygons(const std::vector<ScanlineFiller::Polygon>& userPolygons, FillRule rule,
                       const Color& color, bool replace);
    void paintImage(const Rect& rect, const Image& image, bool upright);

    Size size_;
    double scale_;
    std::shared_ptr<Bitmap> bitmap_;
    State state_;
    std::vector<State> saved_;
    std::vector<DrawCall> calls_;
};

}  // namespace platform
