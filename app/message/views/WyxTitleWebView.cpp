/*
 * Extends touch handling past the web view's own area: its normal hit wins, and only a miss is
 * tested against the title's button, in that button's coordinates.
 */
#include "app/message/views/WyxTitleWebView.h"

#include "app/message/views/WyxSubscribeDetailTitleView.h"
#include "platform/ui/Button.h"

std::shared_ptr<platform::View> WyxTitleWebView::hitTest(platform::Point point) {
    if (auto hit = WebView::hitTest(point)) return hit;
    if (!titleView_) return nullptr;
    const auto& button = titleView_->subscribeBtn();
    const auto inButton = convertPoint_toView(point, button.get());
    return button->pointInside(inButton) ? button : nullptr;
}
