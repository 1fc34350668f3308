#pragma once

#include "platform/ui/RefreshFooter.h"

namespace platform {

// The footer that loads by itself: it sits right under the content inside a bottom inset of its
// height, and starts loading (its callback at once) when the content is scrolled to show it,
// or, for content shorter than the view, when a drag upwards ends.
class RefreshAutoFooter : public RefreshFooter {
  public:
    bool isAutomaticallyRefresh() const { return automatic_; }
    void setAutomaticallyRefresh(bool automatic) { automatic_ = automatic; }
    // How much of the footer must show before it loads (1: all of it).
    double triggerAutomaticallyRefreshPercent() const { return triggerPercent_; }
    void setTriggerAutomaticallyRefreshPercent(double percent) { triggerPercent_ = percent; }

    void setState(RefreshState state) override;
    void setHidden(bool hidden) override;
    void willMoveToSuperview(View* newSuperview) override;

  protected:
    void placeInScrollView(ScrollView& scroll) override;
    void scrollViewContentSizeDidChange(Size size) override;
    void scrollViewContentOffsetDidChange(Point offset) override;
    void scrollViewDraggingDidChange(bool dragging) override;

  private:
    void setInsetShown(bool shown);
    bool contentFillsView() const;

    bool automatic_ = true;
    double triggerPercent_ = 1;
    bool insetAdded_ = false;
    double lastOffsetY_ = 0;
};

}  // namespace platform
