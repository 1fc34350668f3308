/*
 * Builds the composer bar, then turns touches, typed text and keyboard changes into edits, moves
 * and calls to the owner. initWithFrame loads the layout, wires the parts and starts listening for
 * the keyboard. Typed text is put to the editor first; setText shows a text the editor has settled
 * and fits the row to it. Two flags carry the panel's state: moreButton selected means that the
 * panel is open, emojiButton selected that it shows the emoji keyboard. moreButton has to be set
 * before the text field resigns, since the handling of a falling keyboard reads it.
 */
#include "app/composer/input/JixInputView.h"

#include <algorithm>

#include "app/composer/JixVoiceRecorder.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TextMeasurer.h"

using platform::Rect;
using Operation = JixInputViewDelegate::Operation;
namespace events = platform::control_events;
namespace state = platform::control_state;
namespace resizing = platform::autoresizing;

namespace {

// Left and top cap of the stretched pictures: the edges keep their shape and only the middle is
// stretched.
constexpr double kCap = 10;
constexpr double kOptionSide = 53;
constexpr std::size_t kOptionsPerRow = 4;
// Curve value 7 placed at bit 16, where animation options hold their curve. It is added only from
// system version 7 on.
constexpr platform::AnimationOptions kKeyboardCurve = platform::AnimationOptions{7} << 16;

std::shared_ptr<const platform::Image> stretched(const char* name) {
    auto image = platform::Image::imageNamed(name);
    // A missing picture gives null, so the view simply gets no background.
    return image ? image->stretchableImageWithLeftCapWidth(kCap, kCap) : nullptr;
}

std::shared_ptr<platform::Button> pictureButton(const Rect& frame, const char* image,
                                                const char* selected,
                                                platform::AutoresizingMask mask) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setImage(platform::Image::imageNamed(image), state::Normal);
    button->setImage(platform::Image::imageNamed(selected), state::Selected);
    button->setAutoresizingMask(mask);
    return button;
}

}  // namespace

// The layout, for a bar 320 points wide: the text row of 44 points (the switch, the text field
// with its background and the talk button in its place, the emoji and options buttons) and the
// option panel of 216 points under it. The row grows upwards with the bar; the panel keeps to
// the bar's bottom.
struct JixInputViewLayout {
    static constexpr double kWidth = 320;
    static constexpr double kPanelHeight = 216;

    // The bar must come last in the result, because initWithFrame takes the last object. Sizes are
    // set for a width of 320; the masks carry them over to the real frame.
    static platform::Nib::Objects build(platform::Object*) {
        auto bar = std::make_shared<JixInputView>();
        bar->setFrame(Rect(0, 0, kWidth, JixInputView::kRestHeight + kPanelHeight));
        auto row = std::make_shared<platform::View>(Rect(0, 0, kWidth, JixInputView::kRestHeight));
        row->setAutoresizingMask(resizing::FlexibleWidth | resizing::FlexibleHeight);
        bar->addSubview(row);
        const Rect field(45, 6, 192, 32);
        auto background = std::make_shared<platform::ImageView>(field);
        background->setAutoresizingMask(resizing::FlexibleWidth | resizing::FlexibleHeight);
        row->addSubview(background);
        auto text = std::make_shared<platform::TextView>(field);
        text->setFont(platform::Font::systemFontOfSize(14));
        text->setBackgroundColor(platform::Color::clearColor());
        text->setAutoresizingMask(resizing::FlexibleWidth | resizing::FlexibleHeight);
        row->addSubview(text);
        auto hold = std::make_shared<platform::Button>(field);
        hold->setTitle(JixInputView::kHoldTitle, state::Normal);
        hold->titleLabel()->setFont(platform::Font::systemFontOfSize(15));
        hold->setTitleColor(platform::Color::colorWithWhite(50 / 255.0), state::Normal);
        // Unlike the text field, the talk button keeps its height of 32 and stays at the row's
        // lower edge when the row grows.
        hold->setAutoresizingMask(resizing::FlexibleWidth | resizing::FlexibleTopMargin);
        row->addSubview(hold);
        // Keeps a button at its distance from the right and lower edges, so it neither stretches
        // nor climbs as the row grows.
        const auto corner = resizing::FlexibleLeftMargin | resizing::FlexibleTopMargin;
        auto toggle = pictureButton(Rect(5, 5, 34, 34), "input_voice_normal",
                                    "input_keyboard_normal", resizing::FlexibleTopMargin);
        auto emoji = pictureButton(Rect(241, 5, 34, 34), "input_emoji_normal",
                                   "input_keyboard_normal", corner);
        auto more =
            pictureButton(Rect(281, 5, 34, 34), "input_more_normal", "input_more_press", corner);
        for (const auto& button : {toggle, emoji, more}) row->addSubview(button);
        auto panel = std::make_shared<platform::View>(
            Rect(0, JixInputView::kRestHeight, kWidth, kPanelHeight));
        panel->setAutoresizingMask(resizing::FlexibleWidth | resizing::FlexibleTopMargin);
        bar->addSubview(panel);

        // These fields are weak. The parts live on through the view tree, so a part that was not
        // added to a view above would be gone once this function returns.
        bar->inputView_ = row;
        bar->optionView_ = panel;
        bar->inputTextView_ = text;
        bar->textBgImgView_ = background;
        bar->switchButton_ = toggle;
        bar->emojiButton_ = emoji;
        bar->moreButton_ = more;
        bar->holdonButton_ = hold;
        return {bar};
    }
};

namespace {
// Registered during static initialisation, so that the layout is known by name before a bar is
// asked for.
const platform::Nib::Registration kLayout(JixInputView::kLayoutName, JixInputViewLayout::build);
}  // namespace

const std::vector<JixInputView::Option>& JixInputView::options() {
    // The order matters: makeOptions puts the index into the button's tag and didOption reports it
    // to the owner, 0 for the first entry and 1 for the second.
    static const std::vector<Option> kOptions = {
        {"相册", "input_photo_normal", "input_photo_press"},
        {"拍照", "input_camera_normal", "input_camera_press"},
    };
    return kOptions;
}

JixInputView::JixInputView() = default;

JixInputView::~JixInputView() {
    // The observer block holds the bar weakly and so does not keep it alive; this takes the entry
    // itself out of the centre.
    platform::NotificationCenter::defaultCenter().removeObserver(
        this, platform::UIKeyboardWillChangeFrameNotification);
}

// Gives null when the layout is not found or its last object is no JixInputView. The set-up is
// here and not in the constructor because observeKeyboard needs a bar that a shared_ptr already
// owns.
std::shared_ptr<JixInputView> JixInputView::initWithFrame(
    const Rect& frame, platform::WeakRef<JixInputViewDelegate> delegate) {
    const auto objects = platform::Nib::loadNibNamed(kLayoutName, nullptr);
    auto bar = objects.empty() ? nullptr : std::dynamic_pointer_cast<JixInputView>(objects.back());
    if (!bar) return nullptr;
    // Comes before prepareViews, which sizes the emoji keyboard and the option grid from the
    // panel's bounds at that moment.
    bar->setFrame(frame);
    if (auto text = bar->inputTextView())
        text->setDelegate(platform::WeakRef<platform::TextViewDelegate>(
            static_cast<platform::TextViewDelegate*>(bar.get())));
    bar->delegate_ = std::move(delegate);
    // The resting place that restBottom() is worked out from. It is not changed by later moves, so
    // the bar can find its way back.
    bar->orignFrame_ = frame;
    bar->upperHeight_ = kRestHeight;
    bar->prepareViews();
    bar->observeKeyboard();
    return bar;
}

std::shared_ptr<JixVoiceRecorder> JixInputView::voiceRecorder() const {
    return JixVoiceRecorder::sharedInstence();
}

// Null for a position past the last option, or when the button no longer exists.
std::shared_ptr<platform::Button> JixInputView::optionButton(std::size_t position) const {
    return position < optionButtons_.size() ? optionButtons_[position].lock() : nullptr;
}

void JixInputView::prepareViews() {
    moreButton()->setSelected(false);
    emojiButton()->setSelected(false);
    holdonButton()->setHidden(true);
    // A hairline along the bar's upper edge, half a point high, which follows the bar's width.
    auto line = std::make_shared<platform::View>(Rect(0, 0, frame().size.width, 0.5));
    line->setBackgroundColor(platform::Color::colorWithWhite(170 / 255.0));
    line->setAutoresizingMask(resizing::FlexibleWidth);
    addSubview(line);
    textBgImgView()->setImage(stretched(kHoldImage));
    textBgImgView()->setHighlightedImage(stretched(kHoldPressedImage));
    holdonButton()->setBackgroundImage(stretched(kHoldImage), state::Normal);
    holdonButton()->setBackgroundImage(stretched(kHoldPressedImage), state::Highlighted);

    auto panel = optionView();
    // Added first, so the background and the options lie over it. didEmoji has to bring it to the
    // front to show it, and didMore hides it again.
    emojiKeyboard_ = std::make_shared<JixEmojiView>(
        panel->bounds(),
        platform::WeakRef<JixEmojiViewDelegate>(static_cast<JixEmojiViewDelegate*>(this)));
    panel->addSubview(emojiKeyboard_);
    auto background = std::make_shared<platform::ImageView>(panel->bounds());
    background->setImage(stretched(kOptionBackground));
    panel->addSubview(background);
    makeOptions(*panel);

    switchButton()->addTarget(this, &JixInputView::didSwitch, events::TouchUpInside);
    emojiButton()->addTarget(this, &JixInputView::didEmoji, events::TouchUpInside);
    moreButton()->addTarget(this, &JixInputView::didMore, events::TouchUpInside);
    // One hold runs through these events: down starts it, drags report where the finger is, and
    // the release ends it. A release outside and a cancelled touch share one handler.
    const std::pair<platform::ControlEvents, void (JixInputView::*)()> holds[] = {
        {events::TouchDown, &JixInputView::didHoldDown},
        {events::TouchDragInside, &JixInputView::didHoldDragInside},
        {events::TouchDragOutside, &JixInputView::didHoldDragOutside},
        {events::TouchUpInside, &JixInputView::didHoldUpInside},
        {events::TouchUpOutside | events::TouchCancel, &JixInputView::didHoldUpOutside},
    };
    for (const auto& [event, action] : holds) holdonButton()->addTarget(this, action, event);
}

// Lays the options out four to a row in two halves of the panel. For 320 by 216 the gap is (320 -
// 4 * 53) / 5 = 21.6 and a cell 74.6 wide, so the buttons start at 21.6, 96.2 and so on, and the
// fourth leaves one more gap at the right.
void JixInputView::makeOptions(platform::View& panel) {
    const double w = panel.bounds().size.width, h = panel.bounds().size.height;
    const double gap = (w - kOptionSide * kOptionsPerRow) / 5;
    const double cell = gap + kOptionSide;
    for (std::size_t k = 0; k < options().size(); ++k) {
        const auto& option = options()[k];
        auto box = std::make_shared<platform::View>(
            Rect(cell * static_cast<double>(k % kOptionsPerRow),
                 h / 2 * static_cast<double>(k / kOptionsPerRow), cell, h / 2));
        auto button = std::make_shared<platform::Button>(Rect(gap, gap, kOptionSide, kOptionSide));
        button->setImage(platform::Image::imageNamed(option.image), state::Normal);
        button->setImage(platform::Image::imageNamed(option.highlightImage), state::Highlighted);
        button->setTag(kOptionTagBase + static_cast<long>(k));
        button->addTarget(this, &JixInputView::didOption, events::TouchUpInside);
        box->addSubview(button);
        // The title is one gap wider than its box, 96.2 against 74.6, which puts its middle at
        // 48.1, just under the middle of the button.
        auto title =
            std::make_shared<platform::Label>(Rect(0, cell, 2 * gap + kOptionSide, h / 2 - cell));
        title->setText(option.title);
        title->setFont(platform::Font::systemFontOfSize(13));
        title->setTextAlignment(platform::TextAlignment::Center);
        title->setTextColor(platform::Color::grayColor());
        title->setBackgroundColor(platform::Color::clearColor());
        box->addSubview(title);
        panel.addSubview(box);
        optionButtons_.push_back(button);
    }
}

// The block gets only a weak reference, so the notification centre does not keep the bar alive,
// and a notification that comes after its end does nothing.
void JixInputView::observeKeyboard() {
    auto self = platform::sharedFrom<JixInputView>(this);
    platform::WeakRef<JixInputView> weak(self);
    platform::NotificationCenter::defaultCenter().addObserver(
        self, platform::UIKeyboardWillChangeFrameNotification, nullptr,
        [weak](const platform::Notification& notification) {
            if (auto bar = weak.lock()) bar->keyboardWillChangeFrame(notification);
        });
}

// True only if the owner still exists and takes this operation. Calls to the owner are made behind
// this check, which is why they use delegate() without testing it for null.
bool JixInputView::answers(Operation operation) const {
    auto delegate = delegate_.lock();
    return delegate && delegate->respondsTo(operation);
}

double JixInputView::panelHeight() const {
    auto panel = optionView();
    return panel ? panel->frame().size.height : 0;
}

// The editor swaps the prefix and shifts the emoji ranges by the difference; the text it returns
// must then be shown, or ranges and text would no longer match.
void JixInputView::setPreText(const std::string& name) {
    setText(editor_.setPreText(inputTextView()->text(), name));
}

// Does not move the bar itself. Becoming first responder brings up the keyboard, and
// keyboardWillChangeFrame then moves the bar.
void JixInputView::beginEdit() {
    emojiButton()->setSelected(false);
    moreButton()->setSelected(false);
    inputTextView()->becomeFirstResponder();
}

// Resigning is not enough: with no panel open a falling keyboard leaves the bar where it is, and
// closePanel is what brings it down.
void JixInputView::endEdit() {
    inputTextView()->resignFirstResponder();
    closePanel();
}

// Leaves talk mode. The emoji and options buttons call it too, so that they work while the talk
// button is showing.
void JixInputView::showText() {
    switchButton()->setSelected(false);
    holdonButton()->setHidden(true);
    textBgImgView()->setHidden(false);
    inputTextView()->setHidden(false);
}

void JixInputView::didSwitch() {
    // Selected means talk mode. The flag is turned first, so the test below already asks for the
    // new mode.
    switchButton()->setSelected(!switchButton()->isSelected());
    if (!switchButton()->isSelected()) {
        showText();
        beginEdit();
        return;
    }
    holdonButton()->setHidden(false);
    textBgImgView()->setHidden(true);
    inputTextView()->setHidden(true);
    emojiKeyboard_->setHidden(true);
    inputTextView()->resignFirstResponder();
    emojiButton()->setSelected(false);
    moreButton()->setSelected(false);
    moveTo(orignFrame_.origin.y, kMoveDuration);
}

// A second press, with the emoji keyboard already showing, goes back to the system keyboard;
// otherwise the panel opens with the emoji keyboard in front.
void JixInputView::didEmoji() {
    showText();
    emojiKeyboard_->setHidden(false);
    if (emojiButton()->isSelected()) {
        beginEdit();
        return;
    }
    // Must come before the text field resigns: openPanel selects moreButton, and with that flag
    // set the falling keyboard sends the bar to the panel's height instead of leaving it in place.
    openPanel();
    optionView()->bringSubviewToFront(emojiKeyboard_.get());
    emojiButton()->setSelected(true);
    inputTextView()->resignFirstResponder();
}

void JixInputView::didMore() {
    showText();
    emojiKeyboard_->setHidden(true);
    // Closes the panel only if the options are what it shows. With the emoji keyboard in it, the
    // panel stays open and changes over to the options.
    if (moreButton()->isSelected() && !emojiButton()->isSelected()) {
        closePanel();
        return;
    }
    openPanel();
    inputTextView()->resignFirstResponder();
    emojiButton()->setSelected(false);
}

void JixInputView::didOption(platform::Button& button) {
    // Turns the tag back into the index: 2422 - 2421 = 1, the second option. A tag outside the
    // list is ignored.
    const long position = button.tag() - kOptionTagBase;
    if (position < 0 || static_cast<std::size_t>(position) >= options().size()) return;
    if (answers(Operation::InputViewPickImageWithSourceType))
        delegate()->inputViewPickImageWithSourceType(position);
}

// With a resting origin of 416, restBottom() is 460, and a row of 44 over a panel of 216 puts the
// bar at 200. closePanel takes it back to 416, or to 398 if the row has grown to 62.
void JixInputView::openPanel() {
    moreButton()->setSelected(true);
    moveTo(restBottom() - upperHeight_ - panelHeight(), kMoveDuration);
}

void JixInputView::closePanel() {
    moreButton()->setSelected(false);
    emojiButton()->setSelected(false);
    moveTo(restBottom() - upperHeight_, kMoveDuration);
}

// Tells the owner first, with the same target and duration, so that the page can move along with
// the bar. The height covers row and panel together, so the panel hangs below the row even when it
// is out of sight.
void JixInputView::moveTo(double y, double duration) {
    if (answers(Operation::InpuViewMoveToOrignY)) delegate()->inpuViewMoveToOrignY(y, duration);
    // A move that comes while another is running goes on from where the bar is, without a jump.
    platform::AnimationOptions options = platform::animation_options::BeginFromCurrentState;
    if (platform::Device::currentDevice().systemVersionNumber() >= 7) options |= kKeyboardCurve;
    auto weak = platform::WeakRef<JixInputView>(this);
    const double height = upperHeight_ + panelHeight();
    View::animateWithDuration(
        duration, 0, options,
        [weak, y, height] {
            auto bar = weak.lock();
            if (!bar) return;
            // Read when the block runs, so that x and width are the current ones; only y and the
            // height are replaced.
            auto frame = bar->frame();
            frame.origin.y = y;
            frame.size.height = height;
            bar->setFrame(frame);
        },
        nullptr);
}

// Puts the row on top of the keyboard, in the page's coordinates. With the keyboard's top at 264
// and a row of 44, y is 264 - 44 - 64 = 156.
void JixInputView::keyboardWillChangeFrame(const platform::Notification& notification) {
    const double from =
        platform::Keyboard::frameIn(notification, platform::UIKeyboardFrameBeginUserInfoKey)
            .origin.y;
    const double to =
        platform::Keyboard::frameIn(notification, platform::UIKeyboardFrameEndUserInfoKey).origin.y;
    const auto* value = notification.find(platform::UIKeyboardAnimationDurationUserInfoKey);
    // A missing duration counts as 0, and the lower limit then makes it 0.15 seconds.
    const double duration =
        std::max(value ? value->number().value_or(0) : 0, kShortestKeyboardMove);
    double y = to - upperHeight_ - kPageTop;
    // A drop of more than 200 points is taken as the keyboard leaving, as from 264 to 480. The bar
    // then goes to the open panel's height, or stays put until closePanel or another move; smaller
    // changes are followed.
    if (to - from > 200) {
        y = moreButton()->isSelected() ? restBottom() - upperHeight_ - panelHeight()
                                       : frame().origin.y;
    }
    moveTo(y, duration);
}

// Fits the row to the text. A text 36 points high asks for a row of 36 + 14 = 50, so upperHeight_
// becomes 62 and a field of 32 has to grow by 18. The field is not resized here: it stretches with
// the bar through its mask.
void JixInputView::measureHeight(const std::string& content) {
    auto text = inputTextView();
    const double width = text->frame().size.width - 20;
    const auto size = platform::TextMeasurer::sizeOfText(
        content, text->font(), {width > 0 ? width : 0, 0}, platform::LineBreakMode::ByCharWrapping);
    const double row = std::clamp(size.height + 14, kLowestRow, kHighestRow);
    // The 12 points are the 6 above and the 6 below the field, so the lowest row of 32 gives the
    // resting 44. Set even when nothing changes on screen, because openPanel, closePanel and the
    // keyboard handler count from it.
    upperHeight_ = row + 12;
    const double change = row - text->frame().size.height;
    if (change == 0) return;
    platform::AnimationOptions options = platform::animation_options::BeginFromCurrentState;
    if (platform::Device::currentDevice().systemVersionNumber() >= 7) options |= kKeyboardCurve;
    auto weak = platform::WeakRef<JixInputView>(this);
    View::animateWithDuration(
        kMoveDuration, 0, options,
        [weak, change] {
            auto bar = weak.lock();
            if (!bar) return;
            auto frame = bar->frame();
            // Up by as much as it grows, so the bar's lower edge stays where it is.
            frame.origin.y -= change;
            frame.size.height += change;
            bar->setFrame(frame);
        },
        nullptr);
}

// Only shows the text and does not tell the editor, so the emoji ranges must already fit it when
// this is called. Without a caret the selection is left to the text view.
void JixInputView::setText(const std::string& text, std::optional<std::size_t> caret) {
    auto view = inputTextView();
    view->setText(text);
    if (caret) view->setSelectedRange({*caret, 0});
    measureHeight(text);
    view->scrollRangeToVisible({platform::Utf16::length(text), 0});
}

void JixInputView::send() {
    const std::string text = inputTextView()->text();
    if (answers(Operation::InputViewInputText)) {
        delegate()->inputViewInputText(text);
        return;
    }
    // The ranges have to go with the text. A range left over units 0 to 2 would make a later
    // deletion in "hello" take three characters at once.
    editor_.clear();
    setText("");
}

std::function<void()> JixInputView::clearWhenSent(const std::string& text) {
    platform::WeakRef<JixInputView> weakSelf(this);
    // The text is copied into the function and the bar held weakly, since the answer may come
    // after the bar has gone. If "hi" was sent and the field now holds "hi!", nothing is cleared.
    return [weakSelf, text] {
        auto self = weakSelf.lock();
        if (!self || self->inputTextView()->text() != text) return;
        self->editor_.clear();
        self->setText("");
    };
}

bool JixInputView::textView(platform::TextView& view, platform::Utf16Range range,
                            const std::string& replacement) {
    // The return key sends and is then refused, so the line break does not enter the text. On an
    // empty text it does nothing and the keyboard stays. A longer paste with a line break in it is
    // treated as ordinary text.
    if (replacement == "\n") {
        if (view.text().empty()) return false;
        send();
        endEdit();
        return false;
    }
    const auto verdict = editor_.shouldChange(view.text(), range, replacement);
    // A refusal may bring its own text. Deleting the "]" of "hi[a]" gives "hi" with the caret at
    // 2, and the view must not carry out its own deletion as well.
    if (verdict.text) setText(*verdict.text, verdict.caret);
    if (!verdict.allow) return false;
    // Measured for the text as it will stand.
    if (auto after = platform::Utf16::replacing(view.text(), range, replacement))
        measureHeight(*after);
    return true;
}

// A touch on the field itself does not pass through beginEdit, so the flags are cleared here too.
// If moreButton stayed selected, the next fall of the keyboard would lift the bar to the panel's
// height.
void JixInputView::textViewDidBeginEditing(platform::TextView&) {
    switchButton()->setSelected(false);
    emojiButton()->setSelected(false);
    moreButton()->setSelected(false);
}

void JixInputView::emojiView_didEmojiClickedWithCode(JixEmojiView&, const std::string& code,
                                                     const std::string&) {
    const std::string text = inputTextView()->text();
    // Two codes are commands and not emoji; both do nothing on an empty text. Sending from here
    // leaves the panel open, unlike the return key, which also ends editing.
    if (code == JixEmojiView::kDeleteCode) {
        if (!text.empty()) setText(editor_.deleteBackward(text));
    } else if (code == JixEmojiView::kSendCode) {
        if (!text.empty()) send();
    } else {
        // Goes to the end of the text wherever the caret is. The editor notes the range, so the
        // emoji can later be deleted whole.
        setText(editor_.appendEmoji(text, code));
    }
}

void JixInputView::didHoldDown() {
    voiceRecorder()->startRecording();
    if (answers(Operation::InputViewBeginRecording)) delegate()->inputViewBeginRecording();
    // Locked for the length of the hold, so that the bar cannot leave talk mode during a
    // recording. Both ways of ending the hold must unlock it.
    switchButton()->setEnabled(false);
}

void JixInputView::didHoldDragInside() {
    voiceRecorder()->keepRecording();
}

// Nothing is thrown away yet: the finger may come back, and the place of the release decides.
void JixInputView::didHoldDragOutside() {
    voiceRecorder()->willCancelRecording();
}

void JixInputView::didHoldUpInside() {
    auto clip = voiceRecorder()->stopRecording();
    // With no clip to hand over, the hold ends as a cancelled one: the owner is told of a cancel
    // and not of an end, and the switch is unlocked there.
    if (!clip) {
        didHoldUpOutside();
        return;
    }
    if (answers(Operation::InputViewEndRecordingWithPath))
        delegate()->inputViewEndRecordingWithPath((*clip)[JixVoiceRecorder::kVoicePathKey],
                                                  (*clip)[JixVoiceRecorder::kVoiceDurationKey]);
    switchButton()->setEnabled(true);
}

// Also a touch the system cancels: the recording is thrown away and the overlay goes, so the
// window takes touches again.
void JixInputView::didHoldUpOutside() {
    voiceRecorder()->cancelRecording();
    if (answers(Operation::InputViewCancelRecording)) delegate()->inputViewCancelRecording();
    // Undoes the lock from didHoldDown, also for didHoldUpInside when it had no clip.
    switchButton()->setEnabled(true);
}
