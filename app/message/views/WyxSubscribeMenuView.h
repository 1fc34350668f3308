#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class WyxSubscribeSubMenuView;
class WyxSubscriptionMenu;

namespace platform {
class Button;
class Control;
}  // namespace platform

// An account's menu bar at the bottom of its page: one button per top-level item, spread
// evenly with hairline gaps; an item with sub-items slides its column up from behind the bar.
class WyxSubscribeMenuView : public platform::View {
  public:
    using Menus = std::vector<std::shared_ptr<WyxSubscriptionMenu>>;
    using Clicked = std::function<void(const std::shared_ptr<WyxSubscriptionMenu>&)>;
    static constexpr double kHairline = 0.5;
    static constexpr double kSlideDuration = 0.2;

    WyxSubscribeMenuView(Menus menus, const std::shared_ptr<platform::View>& parentView,
                         double height);
    static std::shared_ptr<WyxSubscribeMenuView> initWithMenus(
        Menus menus, const std::shared_ptr<platform::View>& parentView, double height);

    void setBtnClicked(Clicked clicked) { btnClicked_ = std::move(clicked); }
    void menuBtnClicked(platform::Control& sender);
    void showSubMenuWithButton(const std::shared_ptr<platform::Button>& button);
    void hideCurrentSubmenu();
    void layoutSubviews() override;

    const Menus& menus() const { return menus_; }
    double height() const { return height_; }
    const std::shared_ptr<WyxSubscribeSubMenuView>& currentSubmenuView() const {
        return currentSubmenuView_;
    }
    // Whether some bar's hide is running; one at a time in the whole app.
    static bool isHiding();

  private:
    void build();
    std::shared_ptr<platform::Button> buttonAt(long tag) const;

    Menus menus_;
    platform::WeakRef<platform::View> parentView_;
    double height_;
    std::shared_ptr<WyxSubscribeSubMenuView> currentSubmenuView_;
    Clicked btnClicked_;
};
