/*
 * Keeps a red dot on a button as a marked sublayer, using the key as its own value so that
 * isRedPoint can recognise it. addRedPoint creates the layer only when none is found; removal
 * hides it, and the next add shows it again. This is why hasRedPoint checks the hidden flag as
 * well as the mark.
 */
#include "app/session/extensions/UIButton_RedPoint.h"

#include "platform/ui/BezierPath.h"
#include "platform/ui/ShapeLayer.h"

namespace {

bool isRedPoint(const platform::Layer& layer) {
    return layer.valueForKey(UIButton_RedPoint::kRedPointLayerKey) ==
           std::optional<std::string>(UIButton_RedPoint::kRedPointLayerKey);
}

}  // namespace

void UIButton_RedPoint::addRedPoint(platform::Button& button) {
    for (const auto& layer : button.layer().sublayers()) {
        if (!isRedPoint(*layer)) continue;
        layer->setHidden(false);
        return;
    }
    auto dot = std::make_shared<platform::ShapeLayer>();
    // The place comes from the button's present width: at 100 points, x is 100 - 10 - 5 = 85. Size
    // the button before the first call, as later calls do not move the dot.
    const double width = button.bounds().size.width;
    dot->setFrame({width - kDiameter - kMargin, kMargin, kDiameter, kDiameter});
    // The path is in the layer's own coordinates, so it takes the bounds; the frame would add the
    // offset twice.
    dot->setPath(platform::BezierPath::bezierPathWithOvalInRect(dot->bounds()));
    dot->setFillColor(platform::Color::redColor());
    dot->setValue(kRedPointLayerKey, kRedPointLayerKey);
    // What the screen (and a screen reader) says of the dot.
    dot->setValue("accessibilityLabel", kRedPointLabel);
    button.layer().insertSublayer(dot, 0);
}

bool UIButton_RedPoint::hasRedPoint(const platform::Button& button) {
    for (const auto& layer : button.layer().sublayers()) {
        if (isRedPoint(*layer) && !layer->isHidden()) return true;
    }
    return false;
}

void UIButton_RedPoint::removeRedPoint(platform::Button& button) {
    for (const auto& layer : button.layer().sublayers()) {
        if (isRedPoint(*layer)) layer->setHidden(true);
    }
}
