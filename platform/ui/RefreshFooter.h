#pragma once

#include "platform/ui/RefreshComponent.h"

namespace platform {

// The load-more footer's common part: 44 points below the content, with the no-more-data state
// that stops loading until it is reset.
class RefreshFooter : public RefreshComponent {
  public:
    static constexpr double kHeight = 44;

    RefreshFooter();

    void endRefreshingWithNoMoreData() { setState(RefreshState::NoMoreData); }
    void resetNoMoreData() { setState(RefreshState::Idle); }
    double ignoredScrollViewContentInsetBottom() const { return ignoredBottom_; }
    void setIgnoredScrollViewContentInsetBottom(double bottom) { ignoredBottom_ = bottom; }

  private:
    double ignoredBottom_ = 0;
};

}  // namespace platform
