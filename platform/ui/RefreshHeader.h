#pragma once

#include "platform/ui/RefreshComponent.h"

namespace platform {

// The pull-to-refresh header: 54 points above the content. Pulled down past its height while
// dragging it is pulling; released then, it refreshes: the scroll view's top inset grows by its
// height (so it stays in sight) and its callback runs once that move has been animated. Ending
// the refresh gives the inset back.
class RefreshHeader : public RefreshComponent {
  public:
    static constexpr double kHeight = 54;

    RefreshHeader();

    double ignoredScrollViewContentInsetTop() const { return ignoredTop_; }
    void setIgnoredScrollViewContentInsetTop(double top) { ignoredTop_ = top; }
    void setState(RefreshState state) override;

  protected:
    void placeInScrollView(ScrollView& scroll) override;
    void scrollViewContentOffsetDidChange(Point offset) override;
    void scrollViewDraggingDidChange(bool dragging) override;

  private:
    double ignoredTop_ = 0;
    double insetTopDelta_ = 0;
};

}  // namespace platform
