/*
 * Slides a panel with a cancel and a done button up from the bottom over a dimmed background. The
 * constructor builds everything hidden, show puts the sheet in the key window and animates it in,
 * and hide animates it out and then removes it. A flag shared by show and hide settles what
 * happens when the two overlap.
 */
#include "app/framework/controls/JixBottomSheet.h"

#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Window.h"

using platform::Color;
using platform::Rect;
using platform::View;

JixBottomSheet::JixBottomSheet(const Rect& frame, double panelHeight, double shownAlpha)
    : View(frame), panelHeight_(panelHeight), shownAlpha_(shownAlpha) {
    const double w = frame.width(), h = frame.height();
    setBackgroundColor(Color::clearColor());

    dimming_ = std::make_shared<View>(Rect(0, 0, w, h));
    dimming_->setBackgroundColor(Color::blackColor());
    dimming_->setAlpha(0);
    addSubview(dimming_);

    // The panel starts just below the sheet's bottom edge and the dimming fully transparent, so
    // nothing is visible until show. It must exist before the hairlines and buttons, which are
    // added to it.
    panel_ = std::make_shared<View>(Rect(0, h, w, panelHeight));
    // The older systems' sheets were slate.
    const bool flat = platform::Device::currentDevice().systemVersionNumber() >= 7;
    panel_->setBackgroundColor(flat ? Color::whiteColor() : Color::fromRGB255(129, 135, 153));
    addSubview(panel_);
    // One line runs along the panel's top, the other along the lower edge of the button bar.
    for (double y : {0.0, kBarHeight - 0.5}) {
        auto hairline = std::make_shared<View>(Rect(0, y, w, 0.5));
        hairline->setBackgroundColor(Color::colorWithWhite(0.7));
        panel_->addSubview(hairline);
    }
    cancel_ = makeButton("取消", 10);
    // The button is 50 wide and keeps 20 points from the right edge: on a width of 375 it starts
    // at 305.
    done_ = makeButton("完成", w - 20 - 50);
    cancel_->addTarget(this, &JixBottomSheet::cancelTapped,
                       platform::control_events::TouchUpInside);
    done_->addTarget(this, &JixBottomSheet::doneTapped, platform::control_events::TouchUpInside);
}

std::shared_ptr<platform::Button> JixBottomSheet::makeButton(const char* title, double x) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setFrame({x, 5, 50, 34});
    button->setTitle(title, platform::control_state::Normal);
    button->setTitleColor(Color::colorWithWhite(50.0 / 255.0), platform::control_state::Normal);
    panel_->addSubview(button);
    return button;
}

void JixBottomSheet::setPanelY(double y) {
    Rect frame = panel_->frame();
    frame.origin.y = y;
    panel_->setFrame(frame);
}

void JixBottomSheet::show() {
    platform::Window* window = platform::Application::sharedApplication().keyWindow();
    auto self = platform::sharedFrom<View>(this);
    // Without a key window or a shared owner nothing happens and the flag stays as it was.
    if (!window || !self) return;
    showing_ = true;
    window->addSubview(self);
    // A sheet 667 high with a 260 panel stops the panel at 407, flush with the bottom.
    const double shownY = bounds().height() - panelHeight_;
    View::animateWithDuration(kSlideDuration, [this, shownY] {
        setPanelY(shownY);
        dimming_->setAlpha(shownAlpha_);
    });
}

void JixBottomSheet::hide() {
    showing_ = false;
    std::weak_ptr<View> weak = platform::sharedFrom<View>(this);
    const double hiddenY = bounds().height();
    View::animateWithDuration(
        kSlideDuration, [this, hiddenY] { setPanelY(hiddenY); },
        [weak](bool) {
            auto self = std::static_pointer_cast<JixBottomSheet>(weak.lock());
            // If show ran again during the slide, the sheet is in use and must stay in the window.
            // Otherwise the dimming, which kept its strength during the slide, is cleared so the
            // next show can fade it in.
            if (!self || self->showing_) return;
            self->dimming_->setAlpha(0);
            self->removeFromSuperview();
        });
}
