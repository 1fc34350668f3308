#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

class WyxSubscription;

namespace platform {
class Button;
class Label;
}  // namespace platform

// The article's title, post date and the account's name as a button, shown above the article.
class WyxSubscribeDetailTitleView : public platform::View {
  public:
    explicit WyxSubscribeDetailTitleView(const platform::Rect& frame = {});

    void setSubscription(std::shared_ptr<WyxSubscription> subscription);
    void setSubscribeBtnBlock(std::function<void()> block) { block_ = std::move(block); }
    void subscribeBtnClicked();
    // The smallest height that holds the title for the width.
    double fittedHeight(double width) const;
    void layoutSubviews() override;

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::Button>& subscribeBtn() const { return subscribeBtn_; }

  private:
    std::shared_ptr<WyxSubscription> subscription_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::Button> subscribeBtn_;
    std::function<void()> block_;
};
