#pragma once

#include "platform/ui/RefreshFooter.h"

namespace platform {

// The footer pulled up from under the content: pulled past its height while dragging it is
// pulling; released then, it loads, held in sight by a bottom inset until the load ends.
class RefreshBackFooter : public RefreshFooter {
  public:
    void setState(RefreshState state) override;

  protected:
    void placeInScrollView(ScrollView& scroll) override;
    void scrollViewContentSizeDidChange(Size size) override;
    void scrollViewContentOffsetDidChange(Point offset) override;
    void scrollViewDraggingDidChange(bool dragging) override;

  private:
    // How far the content reaches past the view (negative: short of it).
    double contentBeyondView() const;
    double happenOffsetY() const;

    double lastBottomDelta_ = 0;
};

}  // namespace platform
