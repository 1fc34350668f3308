/*
 * Declares a footer with a single button, whose title, enabled state and tap handler are all set
 * by the owner.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class Button;
}

// The information page's foot: the one button that subscribes or enters the account.
class WyxSubscribeInfoTableFooterView : public platform::View {
  public:
    // Leaves the button 50 high once the margins of 25 and 15 are taken off.
    static constexpr double kHeight = 90;

    explicit WyxSubscribeInfoTableFooterView(const platform::Rect& frame);

    // Replaces any earlier handler; an empty one makes taps do nothing.
    void setSubscribe(std::function<void()> subscribe) { subscribe_ = std::move(subscribe); }
    void setBtnTitle(const std::string& title);
    void setBtnEnabled(bool enabled);

    const std::shared_ptr<platform::Button>& subscribeBtn() const { return subscribeBtn_; }

  private:
    std::shared_ptr<platform::Button> subscribeBtn_;
    std::function<void()> subscribe_;
};
