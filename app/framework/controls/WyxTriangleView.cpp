/*
 * Leaves the whole drawing to KibStyleKit's canvas, stretched to the rect given.
 */
#include "app/framework/controls/WyxTriangleView.h"

#include "app/framework/controls/KibStyleKit.h"

void WyxTriangleView::drawRect(const platform::Rect& rect) {
    KibStyleKit::drawCanvas1WithFrame(rect);
}
