/*
 * Builds a four-digit code form whose visible digits are plain labels, while a text field of zero
 * size holds the keyboard. Each key passes through the field's delegate method, which edits the
 * labels; the button joins them into the code and hands it to the delegate once it is long enough.
 * On short screens the keyboard notifications move the content up and back. Success hides the form
 * and shows a message in its place.
 */
#include "app/enrolment/attendance/KibStudentSigninView.h"

#include "platform/foundation/Logger.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// Spreads four 50-point labels over the 280-point box: the last starts at 3 * 76.6667 = 230 and so
// ends at the right edge.
constexpr double kDigitStep = 76.6667;
// On short screens the keyboard would cover the button: the content moves up this far.
constexpr double kKeyboardRise = 30;

// Gives the height the keyboard has at the start of its movement, for the log only. "%f" prints
// six decimals, so 216 becomes "216.000000".
std::string keyboardHeightText(const platform::Notification& notification) {
    const double height =
        platform::Keyboard::frameIn(notification, platform::UIKeyboardFrameBeginUserInfoKey)
            .height();
    char text[64];
    std::snprintf(text, sizeof text, "%f", height);
    return text;
}

}  // namespace

KibStudentSigninView::KibStudentSigninView(const platform::Rect& frame,
                                           platform::WeakRef<KibStudentSigninViewDelegate> delegate)
    : platform::View(frame), delegate_(std::move(delegate)) {}

void KibStudentSigninView::didCreate() {
    platform::View::didCreate();
    // Comes before the field asks for the keyboard at the end, so that the very first show
    // notification is already heard.
    observeKeyboard();
    textField_ = std::make_shared<platform::TextField>(platform::Rect{0, 0, 0, 0});
    textField_->setKeyboardType(platform::KeyboardType::NumberPad);
    textField_->setDelegate(this);
    addSubview(textField_);
    contentView_ = std::make_shared<platform::View>(platform::Rect{20, 30, 280, 201});
    contentView_->setBackgroundColor(platform::Color::clearColor());
    // Ends at 165, where the button begins, so a tap on the button doesn't also toggle the
    // keyboard.
    auto tapArea = std::make_shared<platform::View>(platform::Rect{0, 0, 280, 165});
    tapArea->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
        this, &KibStudentSigninView::contentTapped));
    contentView_->addSubview(tapArea);
    auto prompt = std::make_shared<platform::Label>(platform::Rect{0, 0, 280, 20});
    prompt->setFont(platform::Font::boldSystemFontOfSize(18));
    prompt->setTextColor(platform::Color::colorWithWhite(0.196));
    prompt->setText(kPrompt);
    contentView_->addSubview(prompt);
    auto box = std::make_shared<platform::ImageView>(platform::Rect{0, 50, 280, 50});
    box->setImage(platform::Image::imageNamed("class_signin_btn_input"));
    for (int i = 0; i < 4; ++i) {
        auto label = std::make_shared<platform::Label>(platform::Rect{i * kDigitStep, 0, 50, 50});
        label->setTextAlignment(platform::TextAlignment::Center);
        label->setFont(platform::Font::systemFontOfSize(35));
        label->setTextColor(platform::Color::colorWithWhite(0.196));
        box->addSubview(label);
        labels_.push_back(label);
    }
    contentView_->addSubview(box);
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setFrame({0, 165, 280, 35});
    button->setTitle(kButtonTitle, platform::control_state::Normal);
    button->setTitleColor(platform::Color::colorWithRed(73 / 255.0, 152 / 255.0, 246 / 255.0),
                          platform::control_state::Normal);
    button->addTarget(this, &KibStudentSigninView::signinClicked,
                      platform::control_events::TouchUpInside);
    contentView_->addSubview(button);
    signinButton_ = button;
    addSubview(contentView_);
    // Belongs to the view and not to the content, so it stays visible when the content is hidden
    // on success.
    signSuccessLabel_ = std::make_shared<platform::Label>(platform::Rect{0, 50, 280, 50});
    signSuccessLabel_->setFont(platform::Font::boldSystemFontOfSize(18));
    signSuccessLabel_->setTextAlignment(platform::TextAlignment::Center);
    signSuccessLabel_->setText(kSucceeded);
    signSuccessLabel_->setHidden(true);
    addSubview(signSuccessLabel_);
    const double screenHeight = platform::Screen::mainScreen().bounds().size.height;
    // True when the content's bottom edge, 30 + 201 = 231, lies below what is left of the screen
    // after taking off 280 points. A height of 480 leaves 200, so the content has to move; 568
    // leaves 288, so it stays. It must be set before the keyboard is called up, as the show
    // handler reads it.
    needsLayout_ = screenHeight - (20 + 44 + 216) < contentView_->frame().maxY();
    textField_->becomeFirstResponder();
    isMineFirstResponder_ = true;
}

// Turns typing into label edits. The labels fill from the left and empty from the right, so they
// never have a gap, and code() can join them in order.
bool KibStudentSigninView::textField(platform::TextField&, platform::Utf16Range,
                                     const std::string& replacement) {
    // A delete arrives as an empty replacement. With 1, 2 and 3 entered, the search from the right
    // skips the empty fourth label and clears the 3. False leaves the field's own text untouched;
    // nothing here reads it.
    if (replacement.empty()) {
        for (auto it = labels_.rbegin(); it != labels_.rend(); ++it) {
            if ((*it)->text().empty()) continue;
            (*it)->setText("");
            break;
        }
        return false;
    }
    // With 1 and 2 entered, a 7 goes into the third label. When all four are filled, the next key
    // falls through to false and is dropped.
    for (const auto& label : labels_) {
        if (!label->text().empty()) continue;
        label->setText(replacement);
        return true;
    }
    return false;
}

std::string KibStudentSigninView::code() const {
    std::string joined;
    for (const auto& label : labels_) joined += label->text();
    return joined;
}

void KibStudentSigninView::signinClicked() {
    // With one digit to a label, the size is the number of digits: "123" has 3 and is refused with
    // the message, "1234" has 4 and is sent.
    const auto typed = code();
    if (typed.size() <= 3) {
        platform::StatusOverlay::showErrorWithStatus(kEmptyCode);
        return;
    }
    if (auto delegate = delegate_.lock()) delegate->studentSigninViewSigninWithCode(typed);
}

void KibStudentSigninView::contentTapped() {
    // The flag follows the taps and not the field itself. It starts as true because didCreate
    // brings up the keyboard, so the first tap puts it away.
    isMineFirstResponder_ = !isMineFirstResponder_;
    if (isMineFirstResponder_) {
        textField_->becomeFirstResponder();
    } else {
        textField_->resignFirstResponder();
    }
}

// The content is hidden, not removed, and the keyboard is put away as there is nothing left to
// type.
void KibStudentSigninView::setSigninSuccess() {
    contentView_->setHidden(true);
    signSuccessLabel_->setHidden(false);
    textField_->resignFirstResponder();
}

// Held weakly by the centre, so the observers go with the view.
void KibStudentSigninView::observeKeyboard() {
    // The centre needs a shared owner for the observer. If this view has none yet, nothing is
    // registered and the content won't move with the keyboard.
    auto self = platform::sharedFrom(this);
    if (!self) return;
    platform::WeakRef<KibStudentSigninView> weak(self);
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(self, platform::UIKeyboardWillShowNotification, nullptr,
                       [weak](const platform::Notification& notification) {
                           if (auto view = weak.lock()) view->keyboardWillShow(notification);
                       });
    center.addObserver(self, platform::UIKeyboardWillHideNotification, nullptr,
                       [weak](const platform::Notification& notification) {
                           if (auto view = weak.lock()) view->keyboardWillHide(notification);
                       });
}

void KibStudentSigninView::keyboardWillShow(const platform::Notification& notification) {
    KIB_LOG_INFO("keyBoard:" + keyboardHeightText(notification));
    // Show and hide must use the same distance with opposite signs, or the content would drift
    // with every round.
    if (needsLayout_) liftContent(kKeyboardRise, 0.2);
}

void KibStudentSigninView::keyboardWillHide(const platform::Notification& notification) {
    KIB_LOG_INFO("keyboardWasHidden keyBoard:" + keyboardHeightText(notification));
    if (needsLayout_) liftContent(-kKeyboardRise, 0.25);
}

// A rise of 30 takes the content from y 30 and height 201 to y 0 and height 171; -30 restores
// both. The change is relative to the present frame, so each lift needs its matching drop. The
// block holds the content itself and not this view, so it can outlive the view.
void KibStudentSigninView::liftContent(double rise, double duration) {
    platform::View::animateWithDuration(duration, [content = contentView_, rise] {
        auto frame = content->frame();
        frame.origin.y -= rise;
        frame.size.height -= rise;
        content->setFrame(frame);
    });
}
