#pragma once

#include <functional>
#include <memory>

#include "platform/ui/TableViewCell.h"

class WyxSubscription;

namespace platform {
class Button;
class Label;
}  // namespace platform

// The row above an account's oldest article: a rounded card welcoming the user, with the
// button that opens the account's article history.
class WyxSubscribeWelcomeCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "WyxSubscribeWelcomeCell";
    static constexpr const char* kHistoryTitle = "查看历史消息";
    static constexpr double kHeight = 110;

    WyxSubscribeWelcomeCell();

    // "欢迎关注"<name>"": the name between ASCII double quotes.
    static std::string welcomeText(const WyxSubscription& subscription);

    void setSubscription(std::shared_ptr<WyxSubscription> subscription);
    void setHistory(std::function<void()> history) { history_ = std::move(history); }
    void historyBtnClicked();

    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::Label>& welcomeLabel() const { return welcomeLabel_; }

  private:
    friend struct WyxSubscribeWelcomeCellLayout;

    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::Label> welcomeLabel_;
    std::shared_ptr<WyxSubscription> subscription_;
    std::function<void()> history_;
};
