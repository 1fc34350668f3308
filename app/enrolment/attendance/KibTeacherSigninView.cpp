/*
 * Draws a ticket that slides out of a slot when the button is tapped and then reveals the sign-in
 * code. The paper is made of two images: the upper one grows from height 0 while the lower one
 * moves down with its bottom edge. The code can be set at any point after didCreate, whether or
 * not the ticket is out, since only the label's alpha decides if it is seen. A flag bars a new run
 * until the current one has ended.
 */
#include "app/enrolment/attendance/KibTeacherSigninView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WeakRef.h"

namespace {

// Keeps the image's natural size and centres it across the width: an image 240 wide in a width of
// 320 gets x = 40.
std::shared_ptr<platform::ImageView> centred(const char* name, double top, double width) {
    auto view = std::make_shared<platform::ImageView>(platform::Image::imageNamed(name));
    auto size = view->frame().size;
    view->setFrame({(width - size.width) / 2, top, size.width, size.height});
    return view;
}

}  // namespace

KibTeacherSigninView::KibTeacherSigninView(const platform::Rect& frame, std::string signinCode)
    : platform::View(frame), signinCode_(std::move(signinCode)) {}

void KibTeacherSigninView::didCreate() {
    platform::View::didCreate();
    const double width = frame().size.width;
    const double screenHeight = platform::Screen::mainScreen().bounds().size.height;
    button_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    // Measured from the bottom of the screen and not of this view: at a height of 568 the button
    // starts at 404.
    button_->setFrame({25, screenHeight - 164, 270, 40});
    button_->setBackgroundImage(platform::Image::imageNamed("sign_button"),
                                platform::control_state::Normal);
    button_->setTitle(kButtonTitle, platform::control_state::Normal);
    button_->addTarget(this, &KibTeacherSigninView::buttonClicked,
                       platform::control_events::TouchUpInside);
    auto slot = centred("ticket_slot", 80, width);
    auto highlight = centred("ticket_highlight", 83, width);
    ticketUpImageView_ = centred("ticket_up", 85, width);
    // The full height is noted before the image is folded to 0 just below; the animation needs it
    // as its target.
    ticketHeight_ = ticketUpImageView_->frame().size.height;
    auto up = ticketUpImageView_->frame();
    ticketUpImageView_->setFrame({up.origin.x, up.origin.y, up.size.width, 0});
    ticketDownImageView_ = centred("ticket_down", 85, width);
    codeLabel_ = std::make_shared<platform::Label>(
        platform::Rect{up.origin.x, up.origin.y + 60, up.size.width, 100});
    codeLabel_->setTextAlignment(platform::TextAlignment::Center);
    codeLabel_->setFont(platform::Font::boldSystemFontOfSize(80));
    codeLabel_->setTextColor(platform::Color::whiteColor());
    codeLabel_->setAlpha(0);
    // The order of adding is the order of stacking: the highlight lies over both ticket images,
    // and the code over everything.
    addSubview(button_);
    addSubview(slot);
    addSubview(ticketUpImageView_);
    addSubview(ticketDownImageView_);
    addSubview(highlight);
    addSubview(codeLabel_);
    // The code given to the constructor had no label to go to until now.
    setSigninCode(signinCode_);
}

// An absent code shows the kNoCode text, so the label never keeps an outdated one.
void KibTeacherSigninView::setSigninCode(const std::optional<std::string>& code) {
    signinCode_ = code.value_or(kNoCode);
    codeLabel_->setText(signinCode_);
}

void KibTeacherSigninView::buttonClicked() {
    // Taps during a run are ignored. The flag comes back in the last completion, about 0.4 + 0.1 =
    // 0.5 s later.
    if (!animationFinished_) return;
    animationFinished_ = false;
    auto up = ticketUpImageView_->frame();
    // A height above 0 means the ticket is out from an earlier run. It is folded, the lower image
    // goes back to the top and the code is hidden, all at once, so that the slide starts from the
    // slot again.
    if (up.size.height > 0) {
        ticketUpImageView_->setFrame({up.origin.x, up.origin.y, up.size.width, 0});
        auto down = ticketDownImageView_->frame();
        ticketDownImageView_->setFrame(
            {down.origin.x, up.origin.y, down.size.width, down.size.height});
        codeLabel_->setAlpha(0);
    }
    platform::WeakRef<KibTeacherSigninView> weakSelf(this);
    // Both images move in one block so that they stay joined: from a top of 85 with a full height
    // of 200, the lower one ends at 285, just where the upper one stops. The captured frame may
    // hold the old height, but only its origin and width are used.
    platform::View::animateWithDuration(
        0.4, 0, platform::animation_options::CurveEaseIn,
        [weakSelf, up] {
            auto self = weakSelf.lock();
            if (!self) return;
            self->ticketUpImageView_->setFrame(
                {up.origin.x, up.origin.y, up.size.width, self->ticketHeight_});
            auto down = self->ticketDownImageView_->frame();
            self->ticketDownImageView_->setFrame({down.origin.x, up.origin.y + self->ticketHeight_,
                                                  down.size.width, down.size.height});
        },
        [weakSelf](bool) {
            // The code fades in after the slide has ended, so it never appears over paper that
            // isn't there yet.
            platform::View::animateWithDuration(
                0.1, 0, platform::animation_options::CurveEaseIn,
                [weakSelf] {
                    if (auto self = weakSelf.lock()) self->codeLabel_->setAlpha(1);
                },
                [weakSelf](bool) {
                    if (auto self = weakSelf.lock()) self->animationFinished_ = true;
                });
        });
}
