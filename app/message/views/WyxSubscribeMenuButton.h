#pragma once

#include <memory>

class WyxSubscriptionMenu;

namespace platform {
class Button;
}

// The look shared by the bar's and the sub-menu's buttons: the item's name in 14 pt dark grey
// on white, light grey while pressed, the item's index as the tag.
class WyxSubscribeMenuButton {
  public:
    static std::shared_ptr<platform::Button> make(const WyxSubscriptionMenu& menu, long tag);
};
