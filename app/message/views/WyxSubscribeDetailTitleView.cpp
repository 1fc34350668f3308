/*
 * Shows an article's heading: the title over as many lines as it needs, then one row with the post
 * date and the account's name as a button. setSubscription fills the texts and asks for a layout,
 * since the frames depend on the measured texts. fittedHeight measures the current title, so the
 * owner should ask for it after setSubscription, and layoutSubviews uses the same measure to place
 * the rows.
 */
#include "app/message/views/WyxSubscribeDetailTitleView.h"

#include <cmath>

#include "app/message/model/WyxSubscription.h"
#include "app/session/helpers/DateHelper.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"

using platform::Rect;

namespace {

// The vertical parts, from top to bottom, around the title's own height. fittedHeight adds them up
// and layoutSubviews takes them off again, so a new part has to go into both.
constexpr double kTitleTop = 20;
constexpr double kSide = 15;
constexpr double kDateGap = 9;
constexpr double kDateHeight = 17;
constexpr double kBottom = 10;

}  // namespace

WyxSubscribeDetailTitleView::WyxSubscribeDetailTitleView(const Rect& frame) : View(frame) {
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(platform::Font::systemFontOfSize(20));
    titleLabel_->setNumberOfLines(0);
    timeLabel_ = std::make_shared<platform::Label>();
    timeLabel_->setFont(platform::Font::systemFontOfSize(14));
    timeLabel_->setTextColor(platform::Color::grayColor());
    subscribeBtn_ = std::make_shared<platform::Button>();
    subscribeBtn_->titleLabel()->setFont(platform::Font::systemFontOfSize(14));
    subscribeBtn_->setTitleColor(platform::Color::colorWithRed(1 / 255.0, 169 / 255.0, 242 / 255.0),
                                 platform::control_state::Normal);
    subscribeBtn_->addTarget(this, &WyxSubscribeDetailTitleView::subscribeBtnClicked,
                             platform::control_events::TouchUpInside);
    addSubview(titleLabel_);
    addSubview(timeLabel_);
    addSubview(subscribeBtn_);
}

void WyxSubscribeDetailTitleView::setSubscription(std::shared_ptr<WyxSubscription> subscription) {
    subscription_ = std::move(subscription);
    // A null subscription is stored, but the labels keep the texts of the one before.
    if (!subscription_) return;
    titleLabel_->setText(platform::Json::text(subscription_->articleTitle()).value_or(""));
    const auto posted = platform::Json::number(subscription_->articlePostDate());
    // The post date is divided by 1000 and loses its fraction: 1500000000999 is formatted as
    // 1500000000. Without a number the label is left empty.
    timeLabel_->setText(posted ? DateHelper::sharedInstence()->yyyy_MM_dd()->stringFromDate(
                                     std::trunc(*posted / 1000))
                               : "");
    subscribeBtn_->setTitle(platform::Json::text(subscription_->subscribeName()).value_or(""),
                            platform::control_state::Normal);
    setNeedsLayout();
}

// The title is measured at the width less both side margins, 345 for a width of 375, and never
// below 1. A title 48 high gives 20 + 48 + 9 + 17 + 10 = 104.
double WyxSubscribeDetailTitleView::fittedHeight(double width) const {
    const double title =
        std::ceil(platform::TextMeasurer::sizeOfText(titleLabel_->text(), titleLabel_->font(),
                                                     {std::max(width - 2 * kSide, 1.0), 0})
                      .height);
    return kTitleTop + title + kDateGap + kDateHeight + kBottom;
}

void WyxSubscribeDetailTitleView::layoutSubviews() {
    View::layoutSubviews();
    const double width = bounds().width();
    // Gives back the title's height alone, so the label gets just the room that fittedHeight
    // counted for it.
    const double title = fittedHeight(width) - kTitleTop - kDateGap - kDateHeight - kBottom;
    titleLabel_->setFrame(Rect(kSide, kTitleTop, width - 2 * kSide, title));
    const double dateY = kTitleTop + title + kDateGap;
    const double dateWidth =
        platform::TextMeasurer::widthOfLine(timeLabel_->text(), timeLabel_->font());
    timeLabel_->setFrame(Rect(kSide, dateY, dateWidth, kDateHeight));
    // Measured with the same 14 point font the constructor gives the button; if one changes, so
    // must the other, or the name may not fit.
    const double buttonWidth = platform::TextMeasurer::widthOfLine(
        subscribeBtn_->currentTitle(), platform::Font::systemFontOfSize(14));
    // Starts 10 after the date. With a title 48 high the date is at 77 and 17 high, and the button
    // at 72 and 27 high, so both are centred on 85.5.
    subscribeBtn_->setFrame(Rect(kSide + dateWidth + 10, dateY - 5, buttonWidth + 4, 27));
}

void WyxSubscribeDetailTitleView::subscribeBtnClicked() {
    if (block_) block_();
}
