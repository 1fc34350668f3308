#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Label;
class ScrollView;
}  // namespace platform

// The header's second page: the class description, scrolling when it is long.
class WyxClassDetailSecondView : public platform::View {
  public:
    explicit WyxClassDetailSecondView(const platform::Rect& frame = {});

    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::Label>& desLabel() const { return desLabel_; }

  private:
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<platform::Label> desLabel_;
};
