/*
 * Builds the bar's three buttons and turns their taps into callbacks. Values come in through
 * setText, setCommentCount and setIsCollect, each of which stores what it is given and updates its
 * button at once. Taps go out through the click methods to the std::function members, and a tap
 * whose function is not set does nothing. The titles come from two static functions that touch no
 * state. Frames are set in layoutSubviews, from the current bounds.
 */
#include "app/message/views/WyxSubscribeDetailBottomView.h"

#include <cmath>

#include "platform/foundation/Json.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using platform::Rect;

namespace {

std::shared_ptr<platform::Button> barButton(const char* image, const char* accessibility) {
    auto button = std::make_shared<platform::Button>();
    button->setImage(platform::Image::imageNamed(image), platform::control_state::Normal);
    button->setTitleColor(platform::Color::grayColor(), platform::control_state::Normal);
    button->titleLabel()->setFont(platform::Font::systemFontOfSize(14));
    button->setAccessibilityIdentifier(accessibility);
    return button;
}

}  // namespace

// Built in code at a starting width of 375; layoutSubviews works from the bounds, so the bar can
// be given another width later.
std::shared_ptr<WyxSubscribeDetailBottomView> WyxSubscribeDetailBottomView::viewFromXIB() {
    return platform::make<WyxSubscribeDetailBottomView>(Rect(0, 0, 375, kHeight));
}

WyxSubscribeDetailBottomView::WyxSubscribeDetailBottomView(const Rect& frame) : View(frame) {
    setBackgroundColor(platform::Color::whiteColor());
    layer().setShadowColor(platform::Color::lightGrayColor());
    layer().setShadowOpacity(0.5);
    layer().setShadowRadius(3);
    commentBtn_ = barButton("subscribe_comment_edit", "commentBtn");
    commentBtn_->addTarget(this, &WyxSubscribeDetailBottomView::commentBtnClikced,
                           platform::control_events::TouchUpInside);
    commentCountBtn_ = barButton("subscribe_comment", "commentCountBtn");
    commentCountBtn_->addTarget(this, &WyxSubscribeDetailBottomView::commentCountBtnClicked,
                                platform::control_events::TouchUpInside);
    collectBtn_ = barButton("subscribe_collect", "collectBtn");
    collectBtn_->setImage(platform::Image::imageNamed("subscribe_collect_press"),
                          platform::control_state::Selected);
    collectBtn_->setTitle("收藏", platform::control_state::Normal);
    collectBtn_->addTarget(this, &WyxSubscribeDetailBottomView::collectBtnClicked,
                           platform::control_events::TouchUpInside);
    addSubview(commentBtn_);
    addSubview(commentCountBtn_);
    addSubview(collectBtn_);
    // These two calls write titles to the buttons, so they must come after the buttons are made.
    // They give the bar its empty state: the prompt kNoDraft and a count of 0.
    setText("");
    setCommentCount(nullptr);
}

// A draft of 7 units is shown whole; "abcdefgh" has 8, so its first 7 are kept and the title ends
// in "abcdefg...". The mark is put in front in both cases and is not counted in the limit.
std::string WyxSubscribeDetailBottomView::commentTitle(const std::string& text) {
    if (text.empty()) return kNoDraft;
    if (platform::Utf16::length(text) <= kDraftUnits) return kDraftMark + text;
    return kDraftMark + platform::Utf16::prefix(text, kDraftUnits) + "...";
}

std::string WyxSubscribeDetailBottomView::countTitle(const nlohmann::json& count) {
    const double value = platform::Json::number(count).value_or(0);
    // Rounded down, so 12.7 gives " 12"; 0.4, a negative number and a value that yields no number
    // all give " 0".
    const long long shown = value < 1 ? 0 : static_cast<long long>(std::floor(value));
    return " " + std::to_string(shown);
}

void WyxSubscribeDetailBottomView::setText(const std::string& text) {
    text_ = text;
    commentBtn_->setTitle(commentTitle(text_), platform::control_state::Normal);
}

void WyxSubscribeDetailBottomView::setCommentCount(const nlohmann::json& count) {
    // The value is kept as it was given, so commentCount() can differ from the number on the
    // button.
    commentCount_ = count;
    commentCountBtn_->setTitle(countTitle(count), platform::control_state::Normal);
}

void WyxSubscribeDetailBottomView::setIsCollect(bool collect) {
    isCollect_ = collect;
    collectBtn_->setSelected(collect);
}

// Only the button's look changes here. isCollect_ keeps the value last given to setIsCollect, and
// the next call of that method sets both again, which also undoes the flip if the collect did not
// go through.
void WyxSubscribeDetailBottomView::collectBtnClicked() {
    if (!collect_) return;
    // Flipped at once, before the server answers; the page settles it from its answer.
    collectBtn_->setSelected(!collectBtn_->isSelected());
    collect_();
}

void WyxSubscribeDetailBottomView::commentBtnClikced() {
    if (comment_) comment_();
}

void WyxSubscribeDetailBottomView::commentCountBtnClicked() {
    if (count_) count_();
}

void WyxSubscribeDetailBottomView::layoutSubviews() {
    View::layoutSubviews();
    const double width = bounds().width();
    const double height = bounds().height();
    // At a width of 375 the comment button spans 10 to 216.25, the count 226.25 to 291.25 and the
    // collect button 291.25 to 365. The shares of 0.55, 0.2 and 0.25 add up to the full width, so
    // a change to one must be made up in the others.
    commentBtn_->setFrame(Rect(10, 8, width * 0.55, height - 16));
    commentCountBtn_->setFrame(Rect(width * 0.55 + 20, 8, width * 0.2 - 10, height - 16));
    collectBtn_->setFrame(Rect(width * 0.75 + 10, 8, width * 0.25 - 20, height - 16));
}
