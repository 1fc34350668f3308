#pragma once

#include "platform/ui/PanGestureRecognizer.h"

namespace platform {

using RectEdge = unsigned;
namespace rect_edge {
constexpr RectEdge None = 0;
constexpr RectEdge Top = 1 << 0;
constexpr RectEdge Left = 1 << 1;
constexpr RectEdge Bottom = 1 << 2;
constexpr RectEdge Right = 1 << 3;
constexpr RectEdge All = Top | Left | Bottom | Right;
}  // namespace rect_edge

// A pan that starts at one of its edges of the screen; the driver's edge swipes start at the
// left edge.
class ScreenEdgePanGestureRecognizer : public PanGestureRecognizer {
  public:
    using PanGestureRecognizer::PanGestureRecognizer;

    RectEdge edges() const { return edges_; }
    void setEdges(RectEdge edges) { edges_ = edges; }

    bool recognizes(const Gesture& gesture) const override {
        return gesture.kind == Kind::EdgePan && (edges_ & rect_edge::Left);
    }
    std::string kindName() const override { return "screen-edge pan"; }

  private:
    RectEdge edges_ = rect_edge::None;
};

}  // namespace platform
