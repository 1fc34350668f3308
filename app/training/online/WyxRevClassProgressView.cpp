/*
 * Draws progress as a ring with a percentage, or swaps the whole ring for a picture when the work
 * is finished. The constructor stacks a thin track, a thicker arc and a label in one container and
 * lays the picture beside that container as a sibling. setProgress() then shows exactly one of the
 * two.
 */
#include "app/training/online/WyxRevClassProgressView.h"

#include <cmath>

#include "platform/foundation/TextReading.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShapeLayer.h"

namespace {

platform::Color ringColor() {
    return platform::Color::colorWithRed(0.349, 0.702, 0.475);
}

// The line is centred on the oval's edge, so inset and width together decide where it lies. In a
// 30-point square the track covers radii 14.5 to 15.5 and the arc 11.5 to 14.5, so they touch
// without overlapping.
std::shared_ptr<platform::ShapeLayer> ring(const platform::Rect& bounds, double inset,
                                           double width) {
    auto layer = std::make_shared<platform::ShapeLayer>();
    layer->setFrame(bounds);
    layer->setPath(platform::BezierPath::bezierPathWithOvalInRect(
        {inset, inset, bounds.width() - 2 * inset, bounds.height() - 2 * inset}));
    // No fill, so only the outline is drawn.
    layer->setFillColor(std::nullopt);
    layer->setStrokeColor(ringColor());
    layer->setLineWidth(width);
    return layer;
}

}  // namespace

WyxRevClassProgressView::WyxRevClassProgressView(const platform::Rect& frame)
    : platform::View(frame) {
    const platform::Rect bounds{0, 0, frame.width(), frame.height()};
    container_ = std::make_shared<platform::View>(bounds);
    trackLayer_ = ring(bounds, 0, 1);
    progressLayer_ = ring(bounds, 2, 3);
    // Nothing of the arc shows until setProgress() is called.
    progressLayer_->setStrokeEnd(0);
    // A quarter turn back, so the arc starts at the top.
    progressLayer_->setAffineTransform(platform::AffineTransform::rotation(-M_PI / 2));
    container_->layer().addSublayer(trackLayer_);
    container_->layer().addSublayer(progressLayer_);
    progressLabel_ = std::make_shared<platform::Label>(bounds);
    progressLabel_->setFont(platform::Font::systemFontOfSize(8));
    progressLabel_->setTextColor(ringColor());
    progressLabel_->setTextAlignment(platform::TextAlignment::Center);
    container_->addSubview(progressLabel_);
    finishImage_ = std::make_shared<platform::ImageView>(bounds);
    finishImage_->setImage(platform::Image::imageNamed(kFinishImage));
    finishImage_->setHidden(true);
    addSubview(container_);
    // Added outside the container, because hiding the container would hide the picture with it.
    addSubview(finishImage_);
}

std::string WyxRevClassProgressView::percentText(double percent) {
    return platform::TextReading::numberText(std::round(percent)) + "%";
}

void WyxRevClassProgressView::setProgress(double percent) {
    progress_ = percent;
    // Decided on the unrounded value: 99.6 still shows the ring, though its label reads "100%".
    const bool finished = percent / 100 >= 1;
    finishImage_->setHidden(!finished);
    container_->setHidden(finished);
    // The arc and label keep their old values while hidden; the next value below 100 overwrites
    // both before it matters.
    if (finished) return;
    // The stroke end is a fraction of the circle, so 45.5 draws 0.455 of it while the label shows
    // "46%".
    progressLayer_->setStrokeEnd(percent / 100);
    progressLabel_->setText(percentText(percent));
}
