/*
 * Shows the header's state with a title, an arrow and a spinner, and below the title the time the
 * last refresh ended. The base handles pulling and insets; setState here follows it and updates
 * the views, stamping the time when Refreshing goes back to Idle. The time is kept in this object
 * and starts out empty.
 */
#include "platform/ui/RefreshNormalHeader.h"

#include <cmath>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

namespace {

// The arrow's width; its height is twice that, 30.
constexpr double kArrowSize = 15;

// Compares calendar days through their text, not elapsed hours: a refresh at 23:50 seen at 00:10
// gets the full date, while one at 08:00 seen at 22:00 gets the short form.
std::string updatedText(double when, double now) {
    const DateFormatter day("yyyy-MM-dd");
    if (day.stringFromDate(when) == day.stringFromDate(now))
        return "今天 " + DateFormatter("HH:mm").stringFromDate(when);
    return DateFormatter("yyyy-MM-dd HH:mm").stringFromDate(when);
}

}  // namespace

std::shared_ptr<RefreshNormalHeader> RefreshNormalHeader::headerWithRefreshingBlock(
    RefreshingBlock block) {
    auto header = make<RefreshNormalHeader>();
    header->setRefreshingBlock(std::move(block));
    return header;
}

RefreshNormalHeader::RefreshNormalHeader()
    : titles_({{RefreshState::Idle, "下拉可以刷新"},
               {RefreshState::Pulling, "松开立即刷新"},
               {RefreshState::Refreshing, "正在刷新数据中..."}}),
      timeLabel_(std::make_shared<Label>()),
      arrow_(std::make_shared<ImageView>()),
      spinner_(std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray)) {
    timeLabel_->setFont(Font::boldSystemFontOfSize(14));
    timeLabel_->setTextColor(Color::colorWithWhite(0.35));
    timeLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(titles_.label());
    addSubview(timeLabel_);
    addSubview(arrow_);
    addSubview(spinner_);
    titles_.show(RefreshState::Idle);
    showLastUpdatedTime();
}

void RefreshNormalHeader::showLastUpdatedTime() {
    // Until a refresh has ended there is no time to format, and a fixed text stands in its place.
    timeLabel_->setText(
        std::string(kLastUpdatedPrefix) +
        (lastUpdated_ ? updatedText(*lastUpdated_, RunLoop::main().now()) : std::string("无记录")));
}

void RefreshNormalHeader::setState(RefreshState state) {
    // Kept before the base call overwrites it, because the time stamp below depends on where the
    // change came from.
    const RefreshState old = this->state();
    if (state == old) return;
    RefreshHeader::setState(state);
    // A refresh called off while still waiting for a window goes from WillRefresh to Idle and
    // leaves the time as it was.
    if (old == RefreshState::Refreshing && state == RefreshState::Idle) {
        lastUpdated_ = RunLoop::main().now();
        showLastUpdatedTime();
    }
    titles_.show(state);
    const bool refreshing = state == RefreshState::Refreshing;
    arrow_->setHidden(refreshing || state == RefreshState::NoMoreData);
    // The half turn marks that letting go now will refresh; falling back to Idle undoes it.
    arrow_->setTransform(state == RefreshState::Pulling ? AffineTransform::rotation(M_PI)
                                                        : AffineTransform::identity());
    if (refreshing) {
        spinner_->startAnimating();
    } else {
        spinner_->stopAnimating();
    }
}

void RefreshNormalHeader::layoutSubviews() {
    RefreshHeader::layoutSubviews();
    const Rect b = bounds();
    const bool timed = !timeLabel_->isHidden();
    // With the time shown, a height of 54 is split into two lines of 27; with it hidden, the title
    // takes all 54 and is centred alone.
    const double line = timed ? b.height() / 2 : b.height();
    titles_.label()->setFrame({0, 0, b.width(), line});
    if (timed) timeLabel_->setFrame({0, line, b.width(), line});
    // In a header 320 wide this is 60. Arrow and spinner can share the spot, as the arrow is
    // hidden during a refresh.
    const double arrowX = b.width() / 2 - 100;
    arrow_->setBounds({{0, 0}, {kArrowSize, kArrowSize * 2}});
    arrow_->setCenter({arrowX, b.height() / 2});
    spinner_->setCenter({arrowX, b.height() / 2});
}

}  // namespace platform
