/*
 * Holds the path and the paint settings of a shape for whoever draws the layer; the setters just
 * store what they are given and trigger no redraw themselves. A new layer has a black fill and no
 * stroke colour.
 */
#pragma once

#include "platform/ui/Layer.h"

namespace platform {

// A layer that strokes and fills a path.
class ShapeLayer : public Layer {
  public:
    const BezierPath& path() const { return path_; }
    void setPath(BezierPath path) { path_ = std::move(path); }
    std::optional<Color> fillColor() const { return fillColor_; }
    void setFillColor(std::optional<Color> color) { fillColor_ = color; }
    std::optional<Color> strokeColor() const { return strokeColor_; }
    void setStrokeColor(std::optional<Color> color) { strokeColor_ = color; }
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double width) { lineWidth_ = width; }
    double strokeStart() const { return strokeStart_; }
    // Stored as given: neither end is clamped or checked against the other.
    void setStrokeStart(double value) { strokeStart_ = value; }
    double strokeEnd() const { return strokeEnd_; }
    void setStrokeEnd(double value) { strokeEnd_ = value; }

  private:
    BezierPath path_;
    // An empty optional means no colour is set, which differs from the black default.
    std::optional<Color> fillColor_ = Color::blackColor();
    std::optional<Color> strokeColor_;
    double lineWidth_ = 1;
    double strokeStart_ = 0;
    double strokeEnd_ = 1;
};

}  // namespace platform
