#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class ActivityIndicatorView;
class ImageView;
class Label;
class Layer;
}  // namespace platform

// The header or footer of a pull-to-refresh table: the state text, a spinner, and for a header
// that refreshes an arrow and the time of the last update. Its content sits at its bottom edge
// when it is a header, so it shows as soon as the table is pulled down.
class LoadingView : public platform::View {
  public:
    enum State : int {
        kStateNormal = 0,
        kStatePulling = 1,
        kStateLoading = 2,
        kStateReachedEnd = 3
    };
    static constexpr const char* kArrowImageName = "blueArrow";

    // initWithFrame:atTop:isRefresh:
    LoadingView(const platform::Rect& frame, bool atTop, bool isRefresh);

    void layouts();
    // Animated.
    void setState(int state);
    void setState(int state, bool animated);
    // Kept until the table clears it; while set, states 0 and 1 change nothing on screen.
    void setLoading(bool loading) { loading_ = loading; }
    // The line "最后更新: …" for the moment (seconds since 1970) in the device's zone.
    void updateRefreshDate(double date);

    bool atTop() const { return atTop_; }
    void setAtTop(bool atTop) { atTop_ = atTop; }
    int state() const { return state_; }
    bool loading() const { return loading_; }
    bool isRefresh() const { return isRefresh_; }
    void setIsRefresh(bool isRefresh) { isRefresh_ = isRefresh; }

    const std::shared_ptr<platform::Label>& stateLabel() const { return stateLabel_; }
    const std::shared_ptr<platform::ActivityIndicatorView>& activityView() const {
        return activityView_;
    }
    // Made for a view at the top only.
    const std::shared_ptr<platform::Label>& dateLabel() const { return dateLabel_; }
    const std::shared_ptr<platform::ImageView>& arrowView() const { return arrowView_; }
    const std::shared_ptr<platform::Layer>& arrow() const { return arrow_; }

    // The date part of the last-update line for a moment seen at `now`.
    static std::string refreshDateText(double date, double now);

  private:
    std::shared_ptr<platform::Label> makeLabel() const;
    void showArrow(double angle, double duration, bool animated);
    void showSpinner(bool spinning);
    // The text of the state for this kind of view.
    std::string textFor(int state) const;

    std::shared_ptr<platform::Label> stateLabel_;
    std::shared_ptr<platform::ActivityIndicatorView> activityView_;
    std::shared_ptr<platform::Label> dateLabel_;
    std::shared_ptr<platform::ImageView> arrowView_;
    std::shared_ptr<platform::Layer> arrow_;
    bool loading_ = false;
    bool atTop_ = false;
    bool isRefresh_ = false;
    int state_ = kStateNormal;
};
