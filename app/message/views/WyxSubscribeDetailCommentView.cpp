/*
 * Runs the comment input bar: an emoji switch, a text field and a send button. The send button and
 * a typed line break both end in fireBtnCliked, which checks the text and hands it to the owner's
 * callback. The emoji switch flips its own state and reports it, while showing the emoji keys is
 * left to the owner. textAfterEmojiKey works out the text for such a key without touching the
 * field, so the caller has to put the result there.
 */
#include "app/message/views/WyxSubscribeDetailCommentView.h"

#include "platform/foundation/Utf16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/StatusOverlay.h"

using platform::Rect;

std::shared_ptr<WyxSubscribeDetailCommentView> WyxSubscribeDetailCommentView::viewFromXIB() {
    auto bar = platform::make<WyxSubscribeDetailCommentView>(Rect(0, 0, 375, kHeight));
    // The delegate and the shadow are set here and not in the constructor. A bar made through the
    // constructor alone has neither, and a line break would not reach textField() below.
    bar->textField_->setDelegate(platform::WeakRef<platform::TextFieldDelegate>(
        static_cast<platform::TextFieldDelegate*>(bar.get())));
    bar->setShadow();
    return bar;
}

WyxSubscribeDetailCommentView::WyxSubscribeDetailCommentView(const Rect& frame) : View(frame) {
    setBackgroundColor(platform::Color::whiteColor());
    emojiBtn_ = std::make_shared<platform::Button>();
    emojiBtn_->setImage(platform::Image::imageNamed("emoji_btn"), platform::control_state::Normal);
    emojiBtn_->setImage(platform::Image::imageNamed("keyboard_btn"),
                        platform::control_state::Selected);
    emojiBtn_->setAccessibilityIdentifier("emojiBtn");
    emojiBtn_->addTarget(this, &WyxSubscribeDetailCommentView::emojiBtnClicked,
                         platform::control_events::TouchUpInside);
    textField_ = std::make_shared<platform::TextField>();
    textField_->setFont(platform::Font::systemFontOfSize(14));
    textField_->setPlaceholder("写评论");
    fireBtn_ = std::make_shared<platform::Button>();
    fireBtn_->setTitle(kSendTitle, platform::control_state::Normal);
    fireBtn_->setTitleColor(platform::Color::colorWithRed(1 / 255.0, 169 / 255.0, 242 / 255.0),
                            platform::control_state::Normal);
    fireBtn_->titleLabel()->setFont(platform::Font::systemFontOfSize(15));
    fireBtn_->addTarget(this, &WyxSubscribeDetailCommentView::fireBtnCliked,
                        platform::control_events::TouchUpInside);
    addSubview(emojiBtn_);
    addSubview(textField_);
    addSubview(fireBtn_);
}

void WyxSubscribeDetailCommentView::layoutSubviews() {
    View::layoutSubviews();
    const double width = bounds().width();
    emojiBtn_->setFrame(Rect(8, 10, 30, 30));
    // The field takes what the emoji button on the left (46) and the send button on the right (60)
    // leave: 269 at a width of 375. Below a width of 106 it is held at 0 instead of going
    // negative.
    textField_->setFrame(Rect(46, 10, std::max(width - 46 - 60, 0.0), 30));
    fireBtn_->setFrame(Rect(width - 56, 10, 48, 30));
}

void WyxSubscribeDetailCommentView::setShadow() {
    layer().setShadowColor(platform::Color::lightGrayColor());
    layer().setShadowOpacity(0.5);
    layer().setShadowRadius(3);
}

// With the delete code, "ab" becomes "a". An "a" followed by a surrogate pair has 3 units; cutting
// at 2 would split the pair, so "a" is left. The empty text returns early, as there is no unit to
// take off.
std::string WyxSubscribeDetailCommentView::textAfterEmojiKey(const std::string& text,
                                                             const std::string& code) {
    if (code != kDeleteCode) return text + code;
    const auto length = platform::Utf16::length(text);
    if (length == 0) return text;
    // One unit less; a pair cut in half at the end is left out whole.
    return platform::Utf16::prefix(text, length - 1);
}

// Without a callback nothing happens, not even the message for an empty text. Only a text of no
// characters is refused; spaces alone are passed on. The field is not cleared here, so that is up
// to the callback, which gets a copy of the text.
void WyxSubscribeDetailCommentView::fireBtnCliked() {
    if (!fireBtnClcked_) return;
    const auto text = textField_->text();
    if (text.empty()) {
        platform::StatusOverlay::showErrorWithStatus(kEmptyComment);
        return;
    }
    fireBtnClcked_(text);
}

void WyxSubscribeDetailCommentView::emojiBtnClicked() {
    emojiBtn_->setSelected(!emojiBtn_->isSelected());
    // Stored before the callback runs, so a callback that reads emojiIsAppeared() sees the same
    // new state it is passed.
    emojiIsAppeared_ = emojiBtn_->isSelected();
    if (emojiBtnClicked_) emojiBtnClicked_(emojiIsAppeared_);
}

bool WyxSubscribeDetailCommentView::textField(platform::TextField&, platform::Utf16Range,
                                              const std::string& replacement) {
    // Only a replacement that is exactly one line break sends; a longer one with a break inside it
    // is let through. Returning false keeps the break out of the field, even when the send was
    // refused.
    if (replacement != "\n") return true;
    fireBtnCliked();
    return false;
}
