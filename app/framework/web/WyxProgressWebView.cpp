/*
 * Draws a load-progress line on top of a web view. didCreate builds the line and then subscribes
 * to the estimated progress; each new value reaches progressDidChange, which resizes the line and,
 * at the end of a load, schedules its disappearance on the main run loop.
 */
#include "app/framework/web/WyxProgressWebView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Layer.h"

namespace {

platform::Rect collapsed() {
    return {0, 0, 0, WyxProgressWebView::kLineHeight};
}

}  // namespace

WyxProgressWebView::WyxProgressWebView(const platform::Rect& frame,
                                       platform::WKWebViewConfiguration configuration)
    : WKWebView(frame, configuration) {}

WyxProgressWebView::~WyxProgressWebView() {
    estimatedProgressObservable().removeObserver(progressToken_);
}

void WyxProgressWebView::didCreate() {
    WKWebView::didCreate();
    setupProgressLayer();
    addObserver();
}

void WyxProgressWebView::setProgressColor(platform::Color color) {
    progressColor_ = color;
    if (auto line = progresslayer()) line->setBackgroundColor(color);
}

void WyxProgressWebView::setupProgressLayer() {
    auto holder = std::make_shared<platform::View>();
    holder->setBackgroundColor(platform::Color::clearColor());
    addSubview(holder);
    holder->mas_makeConstraints([this](platform::ConstraintMaker& make) {
        make.left().equalTo(this);
        make.top().equalTo(this);
        make.right().equalTo(this);
        make.height().equalTo(kLineHeight);
    });
    auto line = std::make_shared<platform::Layer>();
    line->setFrame(collapsed());
    line->setBackgroundColor(platform::Color::colorWithRed(0.437, 0.932, 0, 1.0));
    holder->layer().addSublayer(line);
    // Only a weak reference is kept: the holder's layer owns the line, so progresslayer() gives
    // null once that layer is gone.
    progresslayer_ = line;
}

void WyxProgressWebView::addObserver() {
    platform::WeakRef<WyxProgressWebView> weak(this);
    progressToken_ = estimatedProgressObservable().observe(
        [weak](const double& newValue, const std::optional<double>& oldValue) {
            if (auto self = weak.lock()) self->progressDidChange(newValue, oldValue);
        });
}

void WyxProgressWebView::progressDidChange(double newValue, const std::optional<double>& oldValue) {
    auto line = progresslayer();
    if (!line) return;
    line->setOpacity(1);
    // A falling value means a new load has begun. The line is made visible again, but its width
    // waits for the next value that does not fall.
    if (oldValue && newValue < *oldValue) return;
    // The width is a share of the current bounds: 0.25 of a 320-point view gives 80 points.
    line->setFrame({0, 0, bounds().size.width * newValue, kLineHeight});
    if (newValue != 1) return;
    std::weak_ptr<platform::Layer> weakLine = line;
    platform::RunLoop::main().postAfter(kFadeDelay, [weakLine] {
        if (auto held = weakLine.lock()) held->setOpacity(0);
    });
    // Both delays count from this moment, so the line collapses 0.1 after it has turned
    // transparent and the shrinking is not seen.
    platform::RunLoop::main().postAfter(kCollapseDelay, [weakLine] {
        if (auto held = weakLine.lock()) held->setFrame(collapsed());
    });
}
