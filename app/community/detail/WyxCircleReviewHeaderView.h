#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Label;
}

// The head of a topic's reviews: "全部评论" over a hairline along its bottom edge.
class WyxCircleReviewHeaderView : public platform::View {
  public:
    static constexpr const char* kTitle = "全部评论";
    static constexpr double kHeight = 44;

    static std::shared_ptr<WyxCircleReviewHeaderView> viewFromXIB();
    explicit WyxCircleReviewHeaderView(const platform::Rect& frame);
    void awakeFromNib();

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

  private:
    std::shared_ptr<platform::Label> titleLabel_;
};
