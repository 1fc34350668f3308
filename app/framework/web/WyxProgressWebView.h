#pragma once

#include <memory>

#include "platform/foundation/Observable.h"
#include "platform/ui/Color.h"
#include "platform/ui/WeakRef.h"
#include "platform/web/WKWebView.h"

namespace platform {
class Layer;
}

// The newer web view with a thin progress line along its top edge: it grows with the estimated
// progress and fades, then collapses, once a load is complete.
class WyxProgressWebView : public platform::WKWebView {
  public:
    static constexpr double kLineHeight = 3;
    static constexpr double kFadeDelay = 0.4;
    static constexpr double kCollapseDelay = 0.5;

    explicit WyxProgressWebView(const platform::Rect& frame = {},
                                platform::WKWebViewConfiguration configuration = {});
    ~WyxProgressWebView() override;

    void didCreate() override;

    const std::optional<platform::Color>& progressColor() const { return progressColor_; }
    void setProgressColor(platform::Color color);
    std::shared_ptr<platform::Layer> progresslayer() const { return progresslayer_.lock(); }

  private:
    void setupProgressLayer();
    void addObserver();
    void progressDidChange(double newValue, const std::optional<double>& oldValue);

    std::optional<platform::Color> progressColor_;
    std::weak_ptr<platform::Layer> progresslayer_;
    platform::Observable<double>::Token progressToken_;
};
