#pragma once

#include <memory>

#include "platform/web/WebView.h"

class WyxSubscribeDetailTitleView;

// The article's web view: it holds the title view above its content and keeps the title's
// account button tappable where the title view lies outside the web view's frame.
class WyxTitleWebView : public platform::WebView {
  public:
    using WebView::WebView;

    void setTitleView(std::shared_ptr<WyxSubscribeDetailTitleView> titleView) {
        titleView_ = std::move(titleView);
    }
    const std::shared_ptr<WyxSubscribeDetailTitleView>& titleView() const { return titleView_; }
    std::shared_ptr<platform::View> hitTest(platform::Point point) override;

  private:
    std::shared_ptr<WyxSubscribeDetailTitleView> titleView_;
};
