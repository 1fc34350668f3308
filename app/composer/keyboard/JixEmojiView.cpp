/*
 * Builds a paged emoji panel from the parser's table and reports taps to a delegate. The
 * constructor sets up the scroller, page indicator and two keys, then fills the pages through
 * reloadEmoji. The keys and emoji buttons share one tap handler, which tells them apart by tag and
 * turns an emoji's tag back into its table entry. Showing and hiding go through slide, which
 * shifts the frame by the view's own height, with isAppeared_ keeping two moves the same way from
 * adding up.
 */
#include "app/composer/keyboard/JixEmojiView.h"

#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"

namespace {

using platform::Color;

// The curve number sits 16 bits up in the options, so slide can OR it with the flag in the low
// bits.
constexpr platform::AnimationOptions kKeyboardCurve = platform::AnimationOptions{7} << 16;

}  // namespace

JixEmojiView::JixEmojiView(const platform::Rect& frame) : View(frame) {
    const double w = frame.size.width, h = frame.size.height;
    setBackgroundColor(Color::colorWithWhite(240.0 / 255.0, 1));

    scrollView_ = std::make_shared<platform::ScrollView>(platform::Rect{0, 0, w, kScrollHeight});
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setBackgroundColor(Color::clearColor());
    scrollView_->setDelegate(platform::WeakRef<platform::ScrollViewDelegate>(
        static_cast<platform::ScrollViewDelegate*>(this)));
    addSubview(scrollView_);

    // Must be loaded before numberOfPages and reloadEmoji run below, since both dereference it.
    emojiCodeArray_ = JixXMLParser().getOutputArray();

    // Half of the 30 point width is taken off the middle to centre it: a 320 point wide view puts
    // it at x 145 to 175.
    pageControl_ =
        std::make_shared<platform::PageControl>(platform::Rect{w / 2 - 15, h - 20, 30, 10});
    pageControl_->setBackgroundColor(Color::clearColor());
    pageControl_->setNumberOfPages(numberOfPages());
    pageControl_->setCurrentPage(0);
    // The tint setters are called only from system version 6 on; older systems keep their default
    // dot colours.
    if (platform::Device::currentDevice().systemVersionNumber() >= 6) {
        pageControl_->setCurrentPageIndicatorTintColor(Color::fromRGB255(57, 150, 245));
        pageControl_->setPageIndicatorTintColor(Color::colorWithWhite(170.0 / 255.0, 1));
    }
    addSubview(pageControl_);

    auto send = platform::Button::buttonWithType(platform::ButtonType::Custom);
    send->setTag(kSendTag);
    send->setFrame({w - 60, h - 35, 50, 25});
    send->setBackgroundColor(Color::colorWithRed(0, 110.0 / 255.0, 240.0 / 255.0, 1));
    send->setTitle("发送", platform::control_state::Normal);
    send->setTintColor(Color::whiteColor());
    send->layer().setCornerRadius(2);
    send->addTarget(this, &JixEmojiView::emojiClicked, platform::control_events::TouchUpInside);
    addSubview(send);
    // Held weakly because the view tree owns the button, so sendButton() can return null once the
    // button is removed.
    sendButton_ = send;

    auto erase = platform::Button::buttonWithType(platform::ButtonType::Custom);
    erase->setTag(kDeleteTag);
    erase->setFrame({0, h - 44, 47, 44});
    erase->setImage(platform::Image::imageNamed(kDeleteImage), platform::control_state::Normal);
    erase->addTarget(this, &JixEmojiView::emojiClicked, platform::control_events::TouchUpInside);
    addSubview(erase);
    deleteButton_ = erase;

    // Comes last because it needs both the scroller and the table.
    reloadEmoji();
}

JixEmojiView::JixEmojiView(const platform::Rect& frame,
                           platform::WeakRef<JixEmojiViewDelegate> delegate)
    : JixEmojiView(frame) {
    // Setting the delegate after the delegated constructor loses nothing, since building the view
    // reports no taps.
    delegate_ = std::move(delegate);
}

long JixEmojiView::numberOfPages() const {
    // The division drops the remainder before 1 is added: 60 entries give 2 + 1 = 3 pages, and an
    // empty table still gives 1.
    return static_cast<long>(emojiCodeArray_->size() / kPerPage) + 1;
}

void JixEmojiView::reloadEmoji() {
    const double w = frame().size.width;
    scrollView_->setContentSize({w * static_cast<double>(numberOfPages()), kScrollHeight});
    // Old buttons leave the scroller before the list is cleared; otherwise a second call would
    // stack new buttons over them.
    for (const auto& old : emojiButtonArray_) old->removeFromSuperview();
    emojiButtonArray_.clear();
    for (std::size_t i = 0; i < emojiCodeArray_->size(); ++i) {
        // Entry 37 lands on page 1, row 9 / 7 = 1, column 37 % 7 = 2, so in a 320 point wide view
        // its origin is x 320 + 90 = 410, y 45. The column can skip the per-page remainder only
        // because kPerPage is a multiple of kColumns.
        const auto page = static_cast<double>(i / kPerPage);
        const auto row = static_cast<double>((i % kPerPage) / kColumns);
        const auto column = static_cast<double>(i % kColumns);
        auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
        button->setFrame({w * page + kSide * column, kSide * row, kSide, kSide});
        button->setBackgroundColor(Color::clearColor());
        button->setImage(platform::Image::imageNamed((*emojiCodeArray_)[i].url),
                         platform::control_state::Normal);
        // The tag carries the table index to emojiClicked, so this order must match
        // emojiCodeArray_.
        button->setTag(kEmojiTagBase + static_cast<long>(i));
        button->addTarget(this, &JixEmojiView::emojiClicked,
                          platform::control_events::TouchUpInside);
        scrollView_->addSubview(button);
        emojiButtonArray_.push_back(std::move(button));
    }
}

void JixEmojiView::emojiClicked(platform::Button& button) {
    std::string code, url;
    // Tag 11005 means entry 5. The two keys have tags below kEmojiTagBase, so they cannot collide
    // with an entry; they send their fixed code with an empty url, and an unknown tag tells no
    // one.
    const long tag = button.tag();
    if (tag == kDeleteTag) {
        code = kDeleteCode;
    } else if (tag == kSendTag) {
        code = kSendCode;
    } else if (tag >= kEmojiTagBase &&
               static_cast<std::size_t>(tag - kEmojiTagBase) < emojiCodeArray_->size()) {
        const auto& entry = (*emojiCodeArray_)[static_cast<std::size_t>(tag - kEmojiTagBase)];
        code = entry.code;
        url = entry.url;
    } else {
        return;
    }
    // Locking yields a strong pointer, which keeps the listener alive for the whole call even if
    // it drops its other owners meanwhile.
    auto listener = delegate();
    if (listener && listener->respondsToEmojiClicked())
        listener->emojiView_didEmojiClickedWithCode(*this, code, url);
}

void JixEmojiView::scrollViewDidEndDecelerating(platform::ScrollView& scrollView) {
    const double width = scrollView.frame().size.width;
    // Guards the division below against a view that has not been laid out yet.
    if (width <= 0) return;
    // The cast cuts toward zero: an offset of 640 at width 320 gives page 2, and so would 700.
    pageControl_->setCurrentPage(static_cast<long>(scrollView.contentOffset().x / width));
}

void JixEmojiView::slide(double by, bool appeared) {
    // Set before the animation starts, so a show or hide called during the slide already sees the
    // new state.
    isAppeared_ = appeared;
    platform::AnimationOptions options = platform::animation_options::BeginFromCurrentState;
    if (platform::Device::currentDevice().systemVersionNumber() >= 7) options |= kKeyboardCurve;
    // The animation block holds the view weakly and does nothing if the view is gone when it runs.
    std::weak_ptr<View> weak = platform::sharedFrom<View>(this);
    View::animateWithDuration(
        kSlideDuration, 0, options,
        [weak, by] {
            auto self = weak.lock();
            if (!self) return;
            auto frame = self->frame();
            // The move is relative to the present position, so each show needs a matching hide to
            // return the view to where it began.
            frame.origin.y += by;
            self->setFrame(frame);
        },
        nullptr);
}

void JixEmojiView::showEmojiView() {
    if (isAppeared_) return;
    // Moves up by the full height, so the owner must first place the view that far below its
    // visible spot: 216 points high at y 480 ends at y 264.
    slide(-frame().size.height, true);
}

void JixEmojiView::hideEmojiView() {
    if (!isAppeared_) return;
    slide(frame().size.height, false);
}

void JixEmojiView::hideSendBtn() {
    if (auto send = sendButton()) send->setHidden(true);
}
