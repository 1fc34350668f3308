/*
 * Turns one menu item into a styled button but attaches no action: the calling view adds its own
 * target and uses the tag to find the item again.
 */
#include "app/message/views/WyxSubscribeMenuButton.h"

#include "app/message/model/WyxSubscriptionMenu.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

std::shared_ptr<platform::Button> WyxSubscribeMenuButton::make(const WyxSubscriptionMenu& menu,
                                                               long tag) {
    auto button = std::make_shared<platform::Button>();
    // Callers pass the item's position in their list and read it back from the tapped sender.
    button->setTag(tag);
    button->setBackgroundColor(platform::Color::whiteColor());
    // An item without a readable name gets an empty title and still takes its place in the row.
    button->setTitle(platform::Json::text(menu.menuName()).value_or(""),
                     platform::control_state::Normal);
    button->setTitleColor(platform::Color::darkGrayColor(), platform::control_state::Normal);
    button->setTitleColor(platform::Color::lightGrayColor(), platform::control_state::Highlighted);
    button->titleLabel()->setFont(platform::Font::systemFontOfSize(14));
    return button;
}
