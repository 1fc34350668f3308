/*
 * Rebuilds a column of buttons from one menu item and reports taps on them by index. setRootMenu
 * must come before any tap can be answered, because menuBtnClicked looks the tag up in that item's
 * list; layoutSubviews then divides the height evenly among the rows.
 */
#include "app/message/views/WyxSubscribeSubMenuView.h"

#include "app/message/model/WyxSubscriptionMenu.h"
#include "app/message/views/WyxSubscribeMenuButton.h"
#include "platform/ui/Button.h"

void WyxSubscribeSubMenuView::setRootMenu(std::shared_ptr<WyxSubscriptionMenu> rootMenu) {
    rootMenu_ = std::move(rootMenu);
    // Old rows go first, so setting another root menu, or null, never leaves earlier buttons
    // behind.
    for (const auto& subview : subviews()) subview->removeFromSuperview();
    setBackgroundColor(platform::Color::lightGrayColor());
    const auto& items = rootMenu_ ? rootMenu_->subMenu() : std::nullopt;
    if (!items) return;
    for (std::size_t i = 0; i < items->size(); ++i) {
        auto button = WyxSubscribeMenuButton::make(*(*items)[i], static_cast<long>(i));
        button->addTarget(this, &WyxSubscribeSubMenuView::menuBtnClicked,
                          platform::control_events::TouchUpInside);
        addSubview(button);
    }
    setNeedsLayout();
}

void WyxSubscribeSubMenuView::layoutSubviews() {
    View::layoutSubviews();
    const auto& rows = subviews();
    if (rows.empty()) return;
    // Half a point of the grey background stays visible on both the left and the right side.
    const double width = bounds().width() - 2 * kHairline;
    const double count = static_cast<double>(rows.size());
    // The grey shows as a hairline above each row; none below the last.
    const double rowHeight = (bounds().height() - count * kHairline) / count;
    // Two rows in a height of 88 are (88 - 1) / 2 = 43.5 high each, at 0.5 and 44.5, so the last
    // ends exactly at 88.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double y = kHairline + static_cast<double>(i) * (rowHeight + kHairline);
        rows[i]->setFrame({kHairline, y, width, rowHeight});
    }
}

void WyxSubscribeSubMenuView::menuBtnClicked(platform::Control& sender) {
    // The conditional makes a copy of the optional list, so the item handed to the callback stays
    // valid even if the callback sets another root menu.
    const auto& items = rootMenu_ ? rootMenu_->subMenu() : std::nullopt;
    const auto index = static_cast<std::size_t>(sender.tag());
    if (!items || sender.tag() < 0 || index >= items->size()) return;
    if (submenubtnClicked_) submenubtnClicked_((*items)[index]);
}
