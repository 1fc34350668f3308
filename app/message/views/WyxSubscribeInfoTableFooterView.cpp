/*
 * Makes a table footer that is one rounded button and passes its taps to the function given to
 * setSubscribe. The button's frame is worked out once, from the frame passed to the constructor.
 */
#include "app/message/views/WyxSubscribeInfoTableFooterView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

WyxSubscribeInfoTableFooterView::WyxSubscribeInfoTableFooterView(const platform::Rect& frame)
    : View(frame) {
    // Margins are 15 at the sides, 25 above and 15 below, so a frame of 375 by 90 gives a button
    // of 345 by 50.
    subscribeBtn_ = std::make_shared<platform::Button>(
        platform::Rect(15, 25, frame.width() - 30, frame.height() - 25 - 15));
    subscribeBtn_->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    subscribeBtn_->titleLabel()->setFont(platform::Font::systemFontOfSize(16));
    subscribeBtn_->setBackgroundColor(platform::Color::colorWithRed(0.2, 0.6, 0.95, 1));
    subscribeBtn_->layer().setCornerRadius(5);
    subscribeBtn_->addTarget(
        this,
        [this](platform::Control&) {
            // Looked up at the time of the tap, so the function can be set or replaced after
            // construction.
            if (subscribe_) subscribe_();
        },
        platform::control_events::TouchUpInside);
    addSubview(subscribeBtn_);
}

void WyxSubscribeInfoTableFooterView::setBtnTitle(const std::string& title) {
    subscribeBtn_->setTitle(title, platform::control_state::Normal);
}

void WyxSubscribeInfoTableFooterView::setBtnEnabled(bool enabled) {
    subscribeBtn_->setEnabled(enabled);
}
