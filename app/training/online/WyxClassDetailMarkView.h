#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Button;
class StarRatingView;
}  // namespace platform

// The marking popup over the whole window: five stars in half steps, a question, a hint and
// "确定", which hands the mark to the owner; the owner sends it and hides the popup.
class WyxClassDetailMarkView : public platform::View {
  public:
    static constexpr const char* kQuestion = "您是否愿意将此课程推荐给其他人使用";
    static constexpr const char* kHint = "1~5分(支持0.5)";
    static constexpr const char* kConfirm = "确定";
    static constexpr double kShowDuration = 0.5;

    WyxClassDetailMarkView();
    ~WyxClassDetailMarkView() override;

    void show();
    void hide();
    void certainBtnClcked();
    void didChangeValue();

    double mark() const { return mark_; }
    void setMarkResult(std::function<void(double)> result) { markResult_ = std::move(result); }
    const std::shared_ptr<platform::StarRatingView>& starView() const { return starView_; }
    const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }

  private:
    void configureView();

    std::shared_ptr<platform::StarRatingView> starView_;
    std::shared_ptr<platform::Button> closeBtn_;
    double mark_ = 0;
    std::function<void(double)> markResult_;
};
