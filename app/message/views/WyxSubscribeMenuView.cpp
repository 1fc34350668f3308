/*
 * Runs an account's bottom bar and the column that slides out of it. initWithMenus places the bar
 * in the parent and builds one button per item; a tap arrives at menuBtnClicked, which reports a
 * plain item through btnClicked_ and opens, swaps or closes the column for an item with sub-items.
 * Columns are siblings of the bar in the parent, placed beneath it, and currentSubmenuView_
 * changes only when a slide has ended. The hiding flag is shared by all bars, while the rest of
 * the state belongs to one bar.
 */
#include "app/message/views/WyxSubscribeMenuView.h"

#include "app/message/model/WyxSubscriptionMenu.h"
#include "app/message/views/WyxSubscribeMenuButton.h"
#include "app/message/views/WyxSubscribeSubMenuView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace {

// Hides of every bar run one at a time: a sub-menu sliding down while another hide starts
// would be removed twice.
bool hiding = false;

constexpr double kTriangleSize = 15;
constexpr double kTriangleInset = 5;

// An empty list counts as no sub-items, so such an item gets no triangle and its tap is reported
// directly.
bool hasSubItems(const WyxSubscriptionMenu& menu) {
    return menu.subMenu() && !menu.subMenu()->empty();
}

}  // namespace

// Only stores its arguments; the frame, the place in the parent and the buttons come from
// initWithMenus.
WyxSubscribeMenuView::WyxSubscribeMenuView(Menus menus,
                                           const std::shared_ptr<platform::View>& parentView,
                                           double height)
    : menus_(std::move(menus)), parentView_(parentView), height_(height) {}

// The parent must not be null. The frame is set before build because build lays the buttons out at
// once from the bar's bounds.
std::shared_ptr<WyxSubscribeMenuView> WyxSubscribeMenuView::initWithMenus(
    Menus menus, const std::shared_ptr<platform::View>& parentView, double height) {
    auto bar = platform::make<WyxSubscribeMenuView>(std::move(menus), parentView, height);
    const auto parent = parentView->bounds();
    // Puts the bar against the parent's lower edge: a parent 480 high and a bar of 44 give a top
    // of 436.
    bar->setFrame({0, parent.height() - height, parent.width(), height});
    // The flexible top margin keeps the bar at the lower edge when the parent's height changes,
    // and the flexible width keeps it as wide as the parent.
    bar->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                             platform::autoresizing::FlexibleTopMargin);
    parentView->addSubview(bar);
    bar->build();
    return bar;
}

bool WyxSubscribeMenuView::isHiding() {
    return hiding;
}

void WyxSubscribeMenuView::build() {
    setBackgroundColor(platform::Color::lightGrayColor());
    for (std::size_t i = 0; i < menus_.size(); ++i) {
        // The tag is the index into menus_, which menuBtnClicked and showSubMenuWithButton rely
        // on.
        auto button = WyxSubscribeMenuButton::make(*menus_[i], static_cast<long>(i));
        if (hasSubItems(*menus_[i])) {
            auto triangle =
                std::make_shared<platform::ImageView>(platform::Image::imageNamed("triangle"));
            // Button tags start at 0, so -1 lets layoutSubviews find the triangle without matching
            // a button.
            triangle->setTag(-1);
            triangle->setAutoresizingMask(platform::autoresizing::FlexibleLeftMargin |
                                          platform::autoresizing::FlexibleTopMargin);
            button->addSubview(triangle);
        }
        button->addTarget(this, &WyxSubscribeMenuView::menuBtnClicked,
                          platform::control_events::TouchUpInside);
        addSubview(button);
    }
    // Forces the layout now, so the buttons have their real frames when initWithMenus returns.
    setNeedsLayout();
    layoutIfNeeded();
}

void WyxSubscribeMenuView::layoutSubviews() {
    View::layoutSubviews();
    std::vector<std::shared_ptr<platform::Button>> buttons;
    for (const auto& subview : subviews()) {
        // Counts buttons only, so any other kind of subview takes no share of the width.
        if (auto button = std::dynamic_pointer_cast<platform::Button>(subview)) {
            buttons.push_back(button);
        }
    }
    if (buttons.empty()) return;
    const double count = static_cast<double>(buttons.size());
    // The gaps are taken off before the width is divided. Two buttons in a bar 320 wide get (320 -
    // 0.5) / 2 = 159.75 each; the second starts at 160.25 and ends at 320.
    const double width = (bounds().width() - (count - 1) * kHairline) / count;
    // The half point left at the top lets the bar's grey show as a line above the buttons.
    const double height = bounds().height() - kHairline;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setFrame(
            {static_cast<double>(i) * (width + kHairline), kHairline, width, height});
        if (auto triangle = buttons[i]->viewWithTag(-1)) {
            triangle->setFrame({width - kTriangleInset - kTriangleSize,
                                height - kTriangleInset - kTriangleSize, kTriangleSize,
                                kTriangleSize});
        }
    }
}

// Gives the owning pointer for a tag, which the slide's completion needs to keep the button alive;
// null when no button carries it.
std::shared_ptr<platform::Button> WyxSubscribeMenuView::buttonAt(long tag) const {
    for (const auto& subview : subviews()) {
        auto button = std::dynamic_pointer_cast<platform::Button>(subview);
        if (button && button->tag() == tag) return button;
    }
    return nullptr;
}

void WyxSubscribeMenuView::menuBtnClicked(platform::Control& sender) {
    const auto index = static_cast<std::size_t>(sender.tag());
    // A negative tag would turn into a huge index in the cast, so the signed value is tested as
    // well as the upper bound.
    if (sender.tag() < 0 || index >= menus_.size()) return;
    const auto& menu = menus_[index];
    if (!hasSubItems(*menu)) {
        if (btnClicked_) btnClicked_(menu);
        return;
    }
    // The root menu is compared by pointer, so two items with equal content still count as
    // different. Tapping the open column's own item closes it.
    if (currentSubmenuView_ && currentSubmenuView_->rootMenu() == menu) {
        hideCurrentSubmenu();
        return;
    }
    if (auto button = buttonAt(sender.tag())) showSubMenuWithButton(button);
}

// The button's tag must be a valid index of an item that has sub-items: neither is checked here,
// and menuBtnClicked makes sure of both before calling.
void WyxSubscribeMenuView::showSubMenuWithButton(const std::shared_ptr<platform::Button>& button) {
    auto parent = parentView_.lock();
    if (!parent) return;
    const auto& menu = menus_[static_cast<std::size_t>(button->tag())];
    // Stays disabled until the slide ends, because currentSubmenuView_ does not know the new
    // column before then and a second tap on this button would open another.
    button->setEnabled(false);
    // The column is added to the parent rather than to the bar, so the button's place has to be in
    // the parent's coordinates.
    const auto place = button->convertRect_toView(button->bounds(), parent.get());
    const double rows = static_cast<double>(menu->subMenu()->size());
    // Starts with its top level with the bar's, one bar height per sub-item. With a bar of 44 at
    // 436, three sub-items make a column 132 high that slides up to a top of 304.
    auto submenu = platform::make<WyxSubscribeSubMenuView>(
        platform::Rect{place.origin.x, frame().origin.y, place.width(), height_ * rows});
    submenu->setRootMenu(menu);
    // The bar holds the column and the column holds this callback, so a strong reference here
    // would keep both alive forever.
    platform::WeakRef<WyxSubscribeMenuView> weak(this);
    submenu->setSubmenubtnClicked([weak](const std::shared_ptr<WyxSubscriptionMenu>& item) {
        auto self = weak.lock();
        if (self && self->btnClicked_) self->btnClicked_(item);
    });
    // Lying below the bar in the view order makes the column come out from behind it.
    parent->insertSubview_belowSubview(submenu, this);
    // The column being replaced slides down in the same animation as the new one slides up, and is
    // removed once both have stopped.
    auto old = currentSubmenuView_;
    const double barTop = frame().origin.y;
    View::animateWithDuration(
        kSlideDuration,
        [submenu, old, barTop] {
            auto up = submenu->frame();
            submenu->setFrame({up.origin.x, barTop - up.height(), up.width(), up.height()});
            if (old) {
                auto down = old->frame();
                old->setFrame({down.origin.x, barTop, down.width(), down.height()});
            }
        },
        [weak, submenu, old, button](bool) {
            if (old) old->removeFromSuperview();
            button->setEnabled(true);
            // Until this runs, currentSubmenuView() still gives the previous column, or null if
            // there was none.
            if (auto self = weak.lock()) self->currentSubmenuView_ = submenu;
        });
}

// Slides the open column back behind the bar and removes it. Does nothing when no column is open
// or when a hide is already running, even one in another bar.
void WyxSubscribeMenuView::hideCurrentSubmenu() {
    if (!currentSubmenuView_ || hiding) return;
    hiding = true;
    auto submenu = currentSubmenuView_;
    const double barTop = frame().origin.y;
    platform::WeakRef<WyxSubscribeMenuView> weak(this);
    View::animateWithDuration(
        kSlideDuration,
        [submenu, barTop] {
            auto down = submenu->frame();
            submenu->setFrame({down.origin.x, barTop, down.width(), down.height()});
        },
        [weak, submenu](bool) {
            submenu->removeFromSuperview();
            if (auto self = weak.lock()) {
                // A show that ended during this slide may have put another column here, and that
                // one must stay.
                if (self->currentSubmenuView_ == submenu) self->currentSubmenuView_.reset();
            }
            // Cleared even when the bar has gone, since the flag is shared and leaving it set
            // would block hiding in every other bar.
            hiding = false;
        });
}
