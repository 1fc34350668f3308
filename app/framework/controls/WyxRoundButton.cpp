#include "app/framework/controls/WyxRoundButton.h"

#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"

namespace {

const char* const kBorderName = "WyxRoundButton.border";

}  // namespace

void WyxRoundButton::drawRect(const platform::Rect& rect) {
    const auto path = platform::BezierPath::bezierPathWithRoundedRect(
        rect, platform::rect_corner::TopLeft | platform::rect_corner::TopRight, {5, 30});
    auto mask = std::make_shared<platform::ShapeLayer>();
    mask->setFrame(rect);
    mask->setPath(path);
    layer().setMask(mask);

    // Each display pass draws the outline again: the one from the pass before goes, so the
    // hairlines do not pile up.
    for (const auto& sub : std::vector(layer().sublayers())) {
        if (sub->name() == kBorderName) sub->removeFromSuperlayer();
    }
    auto border = std::make_shared<platform::ShapeLayer>();
    border->setName(kBorderName);
    border->setFrame(rect);
    border->setPath(path);
    border->setLineWidth(0.5);
    border->setStrokeColor(platform::Color::lightGrayColor());
    border->setFillColor(platform::Color::clearColor());
    layer().addSublayer(border);
}
