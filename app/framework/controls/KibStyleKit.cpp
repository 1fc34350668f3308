/*
 * Builds a triangle from the frame's edges and fills it.
 */
#include "app/framework/controls/KibStyleKit.h"

#include "platform/ui/BezierPath.h"
#include "platform/ui/Graphics.h"

void KibStyleKit::drawCanvas1WithFrame(const platform::Rect& frame) {
    auto context = platform::Graphics::getCurrentContext();
    if (!context) return;
    platform::BezierPath path;
    // A 10 by 8 frame at the origin gives the corners (5, 0), (10, 8) and (0, 8).
    path.moveToPoint({frame.minX() + frame.width() * 0.5, frame.minY()});
    path.addLineToPoint({frame.minX() + frame.width(), frame.minY() + frame.height()});
    path.addLineToPoint({frame.minX(), frame.minY() + frame.height()});
    path.closePath();
    // Saving and restoring keeps the white fill colour out of later drawing.
    context->saveGState();
    context->setFillColor(platform::Color::whiteColor());
    context->fillPath(path);
    context->restoreGState();
}
