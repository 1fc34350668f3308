/*
 * Builds and switches the strip shown above or below a table while it is pulled or loading. The
 * two constructor flags choose which subviews exist, where layouts() puts them and which wording
 * textFor() returns. After that setState() drives everything: it swaps arrow and spinner and then
 * the text. Entering the loading state also sets a loading flag, which blocks the normal and
 * pulling looks until the owner clears it, so the owner has to call setLoading(false) before it
 * sets the normal state.
 */
#include "app/framework/list/LoadingView.h"

#include <numbers>

#include "app/framework/list/CalendarDifference.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using platform::Rect;

namespace {

// Seconds. The arrow flips quickly once the trigger is passed and turns back more slowly.
constexpr double kResetDuration = 0.18;
constexpr double kFlipDuration = 0.1;

std::string localized(const char* key) {
    return platform::Bundle::main().localizedStringForKey(key);
}

}  // namespace

LoadingView::LoadingView(const Rect& frame, bool atTop, bool isRefresh)
    : View(frame), atTop_(atTop), isRefresh_(isRefresh) {
    setAutoresizingMask(platform::autoresizing::FlexibleWidth);
    setBackgroundColor(platform::Color::clearColor());
    stateLabel_ = makeLabel();
    addSubview(stateLabel_);
    // A header that doesn't refresh still gets its date label and arrow objects, but they are not
    // added to the view, so code that tests them for null treats both header kinds alike.
    if (atTop_) {
        dateLabel_ = makeLabel();
        arrowView_ = std::make_shared<platform::ImageView>(Rect(0, 0, 20, 20));
        arrow_ = std::make_shared<platform::Layer>();
        arrow_->setFrame(Rect(0, 0, 20, 20));
        arrow_->setContents(platform::Image::imageNamed(std::string(kArrowImageName) + ".png"));
    }
    stateLabel_->setText(textFor(kStateNormal));
    if (atTop_ && isRefresh_) {
        layer().addSublayer(arrow_);
        addSubview(dateLabel_);
        addSubview(arrowView_);
    }
    activityView_ = std::make_shared<platform::ActivityIndicatorView>(
        platform::ActivityIndicatorViewStyle::Gray);
    addSubview(activityView_);
    // layouts() reads the spinner's height and places every subview, so it can run only after all
    // of them are made.
    layouts();
    updateRefreshDate(platform::RunLoop::main().now());
}

std::shared_ptr<platform::Label> LoadingView::makeLabel() const {
    auto label = std::make_shared<platform::Label>();
    label->setFont(platform::Font::systemFontOfSize(14));
    label->setTextColor(platform::Color::colorWithRed(87 / 255.0, 108 / 255.0, 137 / 255.0, 1));
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setBackgroundColor(platform::Color::clearColor());
    label->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
    return label;
}

// Header rows are measured up from the bottom edge, the part nearest the table's first row. With a
// height of 480 the date line starts at 450 and the state line at 430. Footer rows are measured
// down from the top for the same reason.
void LoadingView::layouts() {
    const double w = bounds().width();
    const double h = bounds().height();
    const double spinnerHeight = activityView_->frame().height();
    if (atTop_ && isRefresh_) {
        dateLabel_->setFrame(Rect(0, h - 30, w, 20));
        stateLabel_->setFrame(Rect(0, h - 50, w, 20));
        arrowView_->setFrame(Rect(20, h - 50, 20, 40));
        arrow_->setContents(platform::Image::imageNamed(kArrowImageName));
        // The rotation is dropped before the frame is set, because a frame given to a turned layer
        // would be converted through that rotation.
        arrow_->setAffineTransform(platform::AffineTransform::identity());
        arrow_->setFrame(arrowView_->frame());
        activityView_->setCenter(arrowView_->center());
    } else if (atTop_) {
        stateLabel_->setFrame(Rect(0, h - 30, w, 20));
        // Half the spinner's height is added so that its top edge lines up with the top of the
        // text line.
        activityView_->setCenter({40, h - 30 + spinnerHeight / 2});
    } else {
        stateLabel_->setFrame(Rect(0, 12, w, 20));
        activityView_->setCenter({40, 22});
    }
}

// A footer has one wording whatever isRefresh_ says. The default branch serves the reached-end
// state and also any unknown number.
std::string LoadingView::textFor(int state) const {
    switch (state) {
        case kStateNormal:
            if (!atTop_) return "上拉加载更多";
            return isRefresh_ ? "下拉刷新" : "下拉加载更多";
        case kStatePulling:
            return atTop_ && isRefresh_ ? "释放刷新" : "释放加载更多";
        case kStateLoading:
            return atTop_ && isRefresh_ ? "正在刷新..." : "正在加载...";
        default:
            return "没有啦！";
    }
}

void LoadingView::setState(int state) {
    setState(state, true);
}

void LoadingView::setState(int state, bool animated) {
    // Scroll events repeat the same state many times during one drag; returning here keeps them
    // from restarting the arrow's animation.
    if (state == state_) return;
    // Stored before the loading check below, so state() can already report normal or pulling while
    // the screen still shows loading.
    state_ = state;
    switch (state) {
        case kStateNormal:
        case kStatePulling:
            // The table clears `loading` before it settles the view back.
            if (loading_) return;
            // Half a turn points the arrow the other way while pulling; an angle of 0 restores it.
            showArrow(state == kStatePulling ? std::numbers::pi : 0,
                      state == kStatePulling ? kFlipDuration : kResetDuration, animated);
            showSpinner(false);
            break;
        case kStateLoading:
            if (arrow_) arrow_->setHidden(true);
            showSpinner(true);
            loading_ = true;
            break;
        case kStateReachedEnd:
            if (arrow_) arrow_->setHidden(true);
            break;
        default:
            return;
    }
    stateLabel_->setText(textFor(state));
}

void LoadingView::showArrow(double angle, double duration, bool animated) {
    // A footer has no arrow, so its state changes come down to spinner and text.
    if (!arrow_) return;
    arrow_->setHidden(false);
    // The block holds its own reference to the layer, so it doesn't depend on this view still
    // being there when it runs.
    auto arrow = arrow_;
    const auto turn = [arrow, angle] {
        arrow->setAffineTransform(angle == 0 ? platform::AffineTransform::identity()
                                             : platform::AffineTransform::rotation(angle));
    };
    if (animated) {
        View::animateWithDuration(duration, turn);
    } else {
        turn();
    }
}

void LoadingView::showSpinner(bool spinning) {
    activityView_->setHidden(!spinning);
    if (spinning) {
        activityView_->startAnimating();
    } else {
        activityView_->stopAnimating();
    }
}

// Up to two whole days get a word for the day and the time: 0 is today, 1 yesterday, 2 the day
// before. From 3 days, or once a month or year has passed, the full date is shown. A date slightly
// after `now` gives zero or negative days and reads as today.
std::string LoadingView::refreshDateText(double date, double now) {
    const auto difference = CalendarDifference::between(date, now, platform::TimeZone::device());
    if (difference.years != 0 || difference.months != 0 || difference.days > 2) {
        return platform::DateFormatter("yyyy-MM-dd HH:mm").stringFromDate(date);
    }
    const char* day = difference.days <= 0 ? "今天" : difference.days == 1 ? "昨天" : "前天";
    // The day's word stays out of the pattern, so no letter of a translation reads as a field.
    return localized(day) + " " + platform::DateFormatter("HH:mm").stringFromDate(date);
}

void LoadingView::updateRefreshDate(double date) {
    // Footers have no date line, which lets the constructor call this for every kind of view.
    if (!dateLabel_) return;
    dateLabel_->setText(localized("最后更新") + ": " +
                        refreshDateText(date, platform::RunLoop::main().now()));
}
