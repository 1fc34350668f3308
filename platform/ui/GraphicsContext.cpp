/*
 * Records each draw call and, when the context has a bitmap, also paints it. Every draw first
 * copies the current state into a record, then turns its shape into polygons in user space. These
 * are mapped through the CTM to device pixels and handed to ScanlineFiller, which reports the
 * covered runs row by row. Fills and strokes colour those runs directly, while images collect them
 * and sample their source through the inverse mapping. A recording context has a null bitmap, so
 * its painting steps return early and only the record grows.
 */
#include "platform/ui/GraphicsContext.h"

#include <cmath>
#include <utility>

#include "platform/ui/BitmapSampler.h"
#include "platform/ui/BitmapSpanPainter.h"
#include "platform/ui/Image.h"
#include "platform/ui/PathFlattener.h"

namespace platform {

namespace {

// The pixels a draw of the image samples. An image without pixels of its own is one colour all
// over, and clamped sampling reads a single pixel of it everywhere, so that pixel stands in for
// the picture (a clear one paints nothing, and none is made).
std::shared_ptr<const Bitmap> sourcePixels(const Image& image) {
    const auto uniform = image.uniformPixel();
    // No uniform pixel means real pixels or an empty image; for an empty one renderedBitmap gives
    // null, so the caller must check the result.
    if (!uniform) return image.renderedBitmap();
    if (uniform->a == 0) return nullptr;
    return Bitmap::make(1, 1, *uniform);
}

using Polygon = ScanlineFiller::Polygon;

Polygon corners(const Rect& r) {
    return {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
}

// The small allowance keeps floating-point noise from adding a pixel: 20.0000000001 gives 20,
// while 20.3 gives 21. Negative, NaN and infinite products become 0 before the cast, and a zero
// side makes the bitmap null.
std::size_t pixels(double points, double scale) {
    const double n = std::ceil(points * scale - 1e-9);
    return n > 0 && std::isfinite(n) ? static_cast<std::size_t>(n) : 0;
}

// A band of the given width along the piece a→b.
Polygon band(Point a, Point b, double width) {
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    // A piece without length has no direction to divide by; the empty result is dropped by
    // strokeBands.
    if (length == 0) return {};
    // Half the width along the normal: from (0,0) to (10,0) with width 2 the offset is (0,1), so
    // the band runs from y = -1 to y = 1. Bands wind the same way whatever their direction, so
    // under the non-zero rule overlapping ones add up and never cancel.
    const double nx = -dy / length * width / 2, ny = dx / length * width / 2;
    return {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
}

std::vector<Polygon> strokeBands(const BezierPath& path, double width) {
    std::vector<Polygon> bands;
    for (const auto& contour : PathFlattener::flatten(path)) {
        const auto& p = contour.points;
        // Three points make three pieces when closed, the last going 2→0 through the modulo below,
        // and two when open. An open contour must hold at least one point, since the count is
        // unsigned.
        const std::size_t pieces = contour.closed ? p.size() : p.size() - 1;
        for (std::size_t i = 0; i < pieces; ++i) {
            auto piece = band(p[i], p[(i + 1) % p.size()], width);
            if (!piece.empty()) bands.push_back(std::move(piece));
        }
    }
    return bands;
}

}  // namespace

std::shared_ptr<GraphicsContext> GraphicsContext::makeBitmapContext(Size size, double scale,
                                                                    bool opaque) {
    // Written as a negation so that a NaN scale is refused too.
    if (!(scale > 0)) return nullptr;
    auto bitmap = Bitmap::make(pixels(size.width, scale), pixels(size.height, scale),
                               opaque ? Pixel{0, 0, 0, 255} : Pixel());
    if (!bitmap) return nullptr;
    return std::shared_ptr<GraphicsContext>(new GraphicsContext(size, scale, std::move(bitmap)));
}

std::shared_ptr<GraphicsContext> GraphicsContext::makeRecordingContext(Size size) {
    return std::shared_ptr<GraphicsContext>(new GraphicsContext(size, 1, nullptr));
}

GraphicsContext::GraphicsContext(Size size, double scale, std::shared_ptr<Bitmap> bitmap)
    : size_(size), scale_(scale), bitmap_(std::move(bitmap)) {
    // The scale is the base of the CTM: at scale 2 the user point (10,5) lands on device pixel
    // position (20,10).
    state_.ctm = AffineTransform::scale(scale, scale);
}

std::shared_ptr<const Image> GraphicsContext::makeImage() const {
    if (!bitmap_) return nullptr;
    // The pixels are copied, so later drawing here does not change an image already handed out.
    return Image::imageWithBitmap(std::make_shared<const Bitmap>(*bitmap_), scale_);
}

void GraphicsContext::saveGState() {
    saved_.push_back(state_);
}

void GraphicsContext::restoreGState() {
    if (saved_.empty()) return;
    state_ = saved_.back();
    saved_.pop_back();
}

void GraphicsContext::translateCTM(double tx, double ty) {
    state_.ctm = state_.ctm.translated(tx, ty);
}

void GraphicsContext::scaleCTM(double sx, double sy) {
    state_.ctm = state_.ctm.scaled(sx, sy);
}

void GraphicsContext::rotateCTM(double angle) {
    state_.ctm = state_.ctm.rotated(angle);
}

void GraphicsContext::concatCTM(const AffineTransform& transform) {
    // The new transform applies first, then the old CTM: a move by 10 in a context of scale 2
    // shifts the drawing by 20 device pixels.
    state_.ctm = transform.concat(state_.ctm);
}

GraphicsContext::DrawCall GraphicsContext::call(DrawCall::Kind kind, const Rect& rect) const {
    DrawCall c;
    c.kind = kind;
    c.rect = rect;
    c.ctm = state_.ctm;
    // The fill colour is only the default; strokePath and drawText put their own in its place.
    c.color = state_.fill;
    c.lineWidth = state_.lineWidth;
    return c;
}

std::vector<Polygon> GraphicsContext::toDevice(const std::vector<Polygon>& polygons) const {
    std::vector<Polygon> out = polygons;
    for (auto& poly : out)
        for (Point& p : poly) p = state_.ctm.apply(p);
    return out;
}

void GraphicsContext::paintPolygons(const std::vector<Polygon>& userPolygons, FillRule rule,
                                    const Color& color, bool replace) {
    if (!bitmap_) return;
    // Clearing has to overwrite, because blending a clear pixel would leave the old one as it was.
    const Pixel pixel = replace ? Pixel() : Pixel::fromColor(color);
    Bitmap& target = *bitmap_;
    ScanlineFiller::fill(toDevice(userPolygons), rule, target.width(), target.height(),
                         [&](std::size_t y, std::size_t x0, std::size_t x1) {
                             for (std::size_t x = x0; x < x1; ++x) {
                                 if (replace)
                                     target.setPixel(x, y, pixel);
                                 else
                                     target.blendPixel(x, y, pixel);
                             }
                         });
}

void GraphicsContext::fillRect(const Rect& rect) {
    calls_.push_back(call(DrawCall::Kind::FillRect, rect));
    paintPolygons({corners(rect)}, FillRule::NonZero, state_.fill, false);
}

void GraphicsContext::clearRect(const Rect& rect) {
    calls_.push_back(call(DrawCall::Kind::ClearRect, rect));
    paintPolygons({corners(rect)}, FillRule::NonZero, Color::clearColor(), true);
}

void GraphicsContext::fillPath(const BezierPath& path, FillRule rule) {
    DrawCall c = call(DrawCall::Kind::FillPath, path.bounds());
    c.path = path;
    c.rule = rule;
    calls_.push_back(std::move(c));
    std::vector<Polygon> polygons;
    // All contours go into one fill, so the rule can cut holes where they overlap. Open contours
    // are filled like closed ones.
    for (auto& contour : PathFlattener::flatten(path))
        polygons.push_back(std::move(contour.points));
    paintPolygons(polygons, rule, state_.fill, false);
}

void GraphicsContext::strokePath(const BezierPath& path) {
    // The recorded rectangle is the path's own bounds, not widened by the line width.
    DrawCall c = call(DrawCall::Kind::StrokePath, path.bounds());
    c.path = path;
    c.color = state_.stroke;
    calls_.push_back(std::move(c));
    paintPolygons(strokeBands(path, state_.lineWidth), FillRule::NonZero, state_.stroke, false);
}

void GraphicsContext::drawImage(const Rect& rect, const std::shared_ptr<const Image>& image) {
    // A null image leaves no record either, unlike one that is recorded but paints nothing.
    if (!image) return;
    DrawCall c = call(DrawCall::Kind::DrawImage, rect);
    c.image = image;
    calls_.push_back(std::move(c));
    paintImage(rect, *image, false);
}

void GraphicsContext::drawImageInRect(const std::shared_ptr<const Image>& image, const Rect& rect) {
    if (!image) return;
    DrawCall c = call(DrawCall::Kind::DrawImage, rect);
    c.image = image;
    c.upright = true;
    calls_.push_back(std::move(c));
    paintImage(rect, *image, true);
}

void GraphicsContext::drawText(const std::string& text, const Rect& rect, const Font& font,
                               const Color& color) {
    DrawCall c = call(DrawCall::Kind::DrawText, rect);
    c.text = text;
    c.font = font;
    c.color = color;
    calls_.push_back(std::move(c));
}

void GraphicsContext::paintImage(const Rect& rect, const Image& image, bool upright) {
    const AffineTransform& m = state_.ctm;
    // A CTM with determinant 0, as after scaling one axis by 0, has no inverse to sample through.
    if (!bitmap_ || m.a * m.d - m.b * m.c == 0) return;
    const Rect r = rect.standardized();
    // Must come before the divisions by width and height below.
    if (r.isEmpty()) return;
    const auto source = sourcePixels(image);
    if (!source) return;
    // Device → user space → 0…1 across what shows → the stored bitmap's pixels. The bare draw
    // puts the stored top row at max y: a vertical flip of what shows.
    const AffineTransform shown = {
        1 / r.width(), 0, 0, 1 / r.height(), -r.minX() / r.width(), -r.minY() / r.height()};
    const AffineTransform pixels =
        AffineTransform::scale(double(source->width()), double(source->height()));
    // Steps apply left to right. With a CTM of scale 2, a rectangle at (10,20) of 40 × 10 and a
    // source of 80 × 20, device (60,50) becomes user (30,25), then (0.5,0.5), then stored (40,10).
    const AffineTransform deviceToStored =
        m.inverted()
            .concat(shown)
            .concat(BitmapSampler::storedFromShown(upright ? image.imageOrientation()
                                                           : ImageOrientation::DownMirrored))
            .concat(pixels);
    // Only None is told apart; Default, Low, Medium and High all pass true.
    const BitmapSpanPainter painter(*source, deviceToStored,
                                    state_.interpolation != InterpolationQuality::None);
    Bitmap& target = *bitmap_;
    std::vector<BitmapSpanPainter::Span> spans;
    ScanlineFiller::fill(toDevice({corners(r)}), FillRule::NonZero, target.width(), target.height(),
                         [&](std::size_t y, std::size_t x0, std::size_t x1) {
                             spans.push_back({y, x0, x1});
                         });
    painter.paintSpans(target, spans);
}

}  // namespace platform
