#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Label;
class ScrollView;
}  // namespace platform

// The header's first page: the class name over the progress text (the description in the
// enrolment style, without the name).
class WyxClassDetailFirstView : public platform::View {
  public:
    explicit WyxClassDetailFirstView(const platform::Rect& frame = {});

    void switchToSignUpStyle();

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::Label>& detailLabel() const { return detailLabel_; }

  private:
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<platform::Label> detailLabel_;
};
