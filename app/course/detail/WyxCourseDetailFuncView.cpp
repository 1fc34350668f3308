/*
 * Builds a title bar over a paging scroll view and keeps both in step with one index. Taps, swipes
 * and the delayed first selection all go through selectIndex, which stores the index, then moves
 * the indicator, recolours the titles, scrolls, and asks the delegate for a page if none is there
 * yet. Pages carry their index in their tag, so layoutSubviews can place them again after a change
 * of size without any other record.
 */
#include "app/course/detail/WyxCourseDetailFuncView.h"

#include <cmath>

#include "app/framework/controls/WyxTapGestureRecognizer.h"
#include "app/session/extensions/UIView_Extension.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AnimationOptions.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace {

platform::Color lineGrey() {
    return platform::Color::colorWithRed(0.91, 0.91, 0.91);
}
platform::Color titleGrey() {
    return platform::Color::colorWithWhite(0.506);
}
platform::Color selectedTitle() {
    return platform::Color::colorWithWhite(0.129);
}

}  // namespace

// The first selection waits so that the creator can set the delegate and the frame; made at once,
// it would find no delegate to ask and a width of 0. The weak reference lets the view go away
// before the delay is over.
WyxCourseDetailFuncView::WyxCourseDetailFuncView(std::vector<std::string> titles) {
    configureView(titles);
    platform::WeakRef<WyxCourseDetailFuncView> weakSelf(this);
    platform::RunLoop::main().postAfter(kFirstSelectionDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->selectIndex(0);
    });
}

void WyxCourseDetailFuncView::configureView(const std::vector<std::string>& titles) {
    setBackgroundColor(platform::Color::whiteColor());
    topView_ = std::make_shared<platform::View>();
    UIView_Extension::addBorderLine(*topView_, 2, lineGrey());
    addSubview(topView_);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        auto label = std::make_shared<platform::Label>();
        label->setText(titles[i]);
        label->setFont(platform::Font::systemFontOfSize(13));
        label->setTextColor(titleGrey());
        label->setTextAlignment(platform::TextAlignment::Center);
        label->setUserInteractionEnabled(true);
        auto tap = std::make_shared<WyxTapGestureRecognizer>(
            this, &WyxCourseDetailFuncView::tapGestureClicked);
        tap->setTag(i);
        label->addGestureRecognizer(tap);
        topView_->addSubview(label);
        titleLabels_.push_back(label);
        // Separators stand only between titles, so 2 titles get 1 and the last title adds none.
        if (i + 1 == titles.size()) continue;
        auto separator = std::make_shared<platform::View>();
        separator->setBackgroundColor(lineGrey());
        topView_->addSubview(separator);
        separators_.push_back(separator);
    }
    lineView_ = std::make_shared<platform::View>();
    lineView_->setBackgroundColor(platform::Color::colorWithRed(0.184, 0.702, 1.0));
    topView_->addSubview(lineView_);
    scrollView_ = std::make_shared<platform::ScrollView>();
    scrollView_->setPagingEnabled(true);
    scrollView_->setDelegate(platform::WeakRef<platform::ScrollViewDelegate>(
        static_cast<platform::ScrollViewDelegate*>(this)));
    addSubview(scrollView_);
    scrollContainerView_ = std::make_shared<platform::View>();
    scrollContainerView_->setBackgroundColor(platform::Color::whiteColor());
    scrollView_->addSubview(scrollContainerView_);
}

// Before a selection the line is 1 high and centred 50 right of the middle. After one it is 2 high
// and centred under its title: at width 320 with 2 titles each is 160 wide, so index 1 has its
// centre at 160 * 1.5 = 240 and the line starts at 240 - 22 = 218.
platform::Rect WyxCourseDetailFuncView::lineFrame() const {
    const double width = bounds().width();
    if (currentIndex_ == kNoIndex || titleLabels_.empty()) {
        return {width / 2 + 50 - kLineWidth / 2, kBarHeight - 1, kLineWidth, 1};
    }
    const double titleWidth = width / double(titleLabels_.size());
    const double centre = titleWidth * (double(currentIndex_) + 0.5);
    return {centre - kLineWidth / 2, kBarHeight - 2, kLineWidth, 2};
}

void WyxCourseDetailFuncView::layoutSubviews() {
    const double width = bounds().width();
    const double height = std::max(0.0, bounds().height() - kBarHeight);
    // At least 1, so that a strip without titles does not divide by zero below.
    const double count = double(std::max<std::size_t>(titleLabels_.size(), 1));
    topView_->setFrame({0, 0, width, kBarHeight});
    const double titleWidth = width / count;
    for (std::size_t i = 0; i < titleLabels_.size(); ++i) {
        titleLabels_[i]->setFrame({titleWidth * double(i), 0, titleWidth, kBarHeight});
    }
    for (std::size_t i = 0; i < separators_.size(); ++i) {
        separators_[i]->setFrame({titleWidth * double(i + 1), (kBarHeight - 16) / 2, 0.5, 16});
    }
    lineView_->setFrame(lineFrame());
    scrollView_->setFrame({0, kBarHeight, width, height});
    scrollView_->setContentSize({width * count, height});
    scrollContainerView_->setFrame({0, 0, width * count, height});
    for (const auto& page : scrollContainerView_->subviews()) {
        // Reads the page's index back from its tag: tag 51 is index 1 and lies one width to the
        // right. Views put in this container therefore need a tag set from kContentTagBase.
        const double index = double(page->tag() - kContentTagBase);
        page->setFrame({width * index, 0, width, height});
    }
}

// currentIndex_ is set before the other steps because lineFrame and configureContentView read it
// rather than take a parameter. The early return also ends the echo when a scroll comes to rest on
// the tab already selected.
void WyxCourseDetailFuncView::selectIndex(std::uint64_t index) {
    if (index == currentIndex_) return;
    currentIndex_ = index;
    animateLineView(index);
    configureLabelTextColor(index);
    scrollToIndex(index);
    configureContentView();
}

void WyxCourseDetailFuncView::animateLineView(std::uint64_t) {
    platform::WeakRef<WyxCourseDetailFuncView> weakSelf(this);
    platform::View::animateWithDuration(
        0.5, 0, 0.8, 0.6, platform::animation_options::CurveEaseOut,
        [weakSelf] {
            // The target is worked out from the current index and width when the block runs, so it
            // agrees with what layoutSubviews would set.
            if (auto self = weakSelf.lock()) self->lineView_->setFrame(self->lineFrame());
        },
        nullptr);
}

void WyxCourseDetailFuncView::configureLabelTextColor(std::uint64_t index) {
    for (std::size_t i = 0; i < titleLabels_.size(); ++i) {
        titleLabels_[i]->setTextColor(i == index ? selectedTitle() : titleGrey());
    }
}

void WyxCourseDetailFuncView::scrollToIndex(std::uint64_t index) {
    scrollView_->setContentOffset({pageWidth() * double(index), 0}, true);
}

// Adds the page of the current tab unless one with its tag is already in the container. When there
// is no delegate, or it gives null, nothing is added or remembered, so the next time this tab
// becomes current the delegate is asked again.
void WyxCourseDetailFuncView::configureContentView() {
    const long tag = static_cast<long>(currentIndex_) + kContentTagBase;
    if (scrollContainerView_->viewWithTag(tag)) return;
    auto listener = delegate_.lock();
    if (!listener) return;
    auto content = listener->courseDetailFuncView_viewForContentAtIndex(*this, currentIndex_);
    if (!content) return;
    content->setTag(tag);
    // This may still be 0 if the strip has not been laid out; the next layoutSubviews gives the
    // page its full size.
    const double height = scrollContainerView_->bounds().height();
    content->setFrame({pageWidth() * double(currentIndex_), 0, pageWidth(), height});
    scrollContainerView_->addSubview(content);
}

void WyxCourseDetailFuncView::tapGestureClicked(WyxTapGestureRecognizer& gesture) {
    selectIndex(gesture.tag());
}

void WyxCourseDetailFuncView::scrollViewDidEndDecelerating(platform::ScrollView& scrollView) {
    // Without a width there is no page to work out, and the division below would have a zero
    // divisor.
    if (pageWidth() <= 0) return;
    const double page = std::floor(scrollView.contentOffset().x / pageWidth());
    // At width 320 an offset of 320 gives page 1. A slightly negative offset such as -10 floors to
    // -1 and is raised to 0, since a negative value must not be converted to an unsigned index.
    selectIndex(static_cast<std::uint64_t>(std::max(0.0, page)));
}
