#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

class WyxSubscriptionMenu;

namespace platform {
class Control;
}

// The column of one menu item's sub-items that slides up from the bar; sub-items of sub-items
// are not shown.
class WyxSubscribeSubMenuView : public platform::View {
  public:
    using Clicked = std::function<void(const std::shared_ptr<WyxSubscriptionMenu>&)>;
    static constexpr double kHairline = 0.5;

    using View::View;

    void setRootMenu(std::shared_ptr<WyxSubscriptionMenu> rootMenu);
    const std::shared_ptr<WyxSubscriptionMenu>& rootMenu() const { return rootMenu_; }
    void setSubmenubtnClicked(Clicked clicked) { submenubtnClicked_ = std::move(clicked); }
    void menuBtnClicked(platform::Control& sender);
    void layoutSubviews() override;

  private:
    std::shared_ptr<WyxSubscriptionMenu> rootMenu_;
    Clicked submenubtnClicked_;
};
