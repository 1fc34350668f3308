/*
 * Lays out a two-page horizontal pager with a page control below it and keeps the two in step.
 * setClassDetail() writes the name, progress and description into the pages, and
 * scrollViewDidScroll() turns the offset into a page number for the control and the optional
 * callback. A change of status bar orientation scrolls back to the current page after a short
 * delay. switchToSignUpStyle() reads the stored detail, so it belongs after setClassDetail().
 */
#include "app/training/online/WyxClassDetailTopView.h"

#include <cmath>

#include "app/training/model/WyxRevClassDetail.h"
#include "app/training/online/WyxClassDetailFirstView.h"
#include "app/training/online/WyxClassDetailSecondView.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextReading.h"
#include "platform/ui/ApplicationNotifications.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WeakRef.h"

namespace {

// Strip kept free under the pager for the page control.
constexpr double kPagerBottom = 15;

}  // namespace

WyxClassDetailTopView::WyxClassDetailTopView(const platform::Rect& frame) : platform::View(frame) {
    const double width = frame.width();
    // With the default 115-point height the pager gets 100, and the 5-point page control sits at
    // 105, inside the remaining strip.
    const double pagerHeight = std::max(0.0, frame.height() - kPagerBottom);
    scrollView_ = std::make_shared<platform::ScrollView>(platform::Rect{0, 0, width, pagerHeight});
    scrollView_->setPagingEnabled(true);
    scrollView_->setDelegate(platform::WeakRef<platform::ScrollViewDelegate>(
        static_cast<platform::ScrollViewDelegate*>(this)));
    scrollView_->setShowsHorizontalScrollIndicator(false);
    // Twice the width and no extra height, so paging is sideways only and stops at two pages.
    scrollView_->setContentSize({2 * width, pagerHeight});
    firstView_ =
        std::make_shared<WyxClassDetailFirstView>(platform::Rect{0, 0, width, pagerHeight});
    secondView_ =
        std::make_shared<WyxClassDetailSecondView>(platform::Rect{width, 0, width, pagerHeight});
    scrollView_->addSubview(firstView_);
    scrollView_->addSubview(secondView_);
    pageControl_ = std::make_shared<platform::PageControl>(
        platform::Rect{width / 2 - 20, pagerHeight + 5, 40, 5});
    pageControl_->setNumberOfPages(2);
    pageControl_->setPageIndicatorTintColor(platform::Color::colorWithWhite(1, 0.75));
    pageControl_->setCurrentPageIndicatorTintColor(platform::Color::whiteColor());
    addSubview(scrollView_);
    addSubview(pageControl_);
    // The handler captures a bare this, so the destructor has to remove the observer.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, platform::UIApplicationDidChangeStatusBarOrientationNotification, nullptr,
        [this](const platform::Notification&) { statusBarOrientationChange(); });
}

WyxClassDetailTopView::~WyxClassDetailTopView() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void WyxClassDetailTopView::statusBarOrientationChange() {
    // The page is read now, before the delay, since scrolling caused by the rotation could change
    // it in the meantime.
    const long page = pageControl_->currentPage();
    platform::WeakRef<WyxClassDetailTopView> weakSelf(this);
    platform::RunLoop::main().postAfter(kRotationDelay, [weakSelf, page] {
        auto self = weakSelf.lock();
        if (!self) return;
        // Uses the width at the time the callback runs: page 1 goes to offset 375 or 667,
        // whichever the pager then measures.
        self->scrollView_->setContentOffset(
            {static_cast<double>(page) * self->scrollView_->frame().width(), 0}, false);
    });
}

std::string WyxClassDetailTopView::progressText(double progress) {
    std::string text = kProgressFormat;
    // Replaces the four characters "%@%%" in one go, which also turns the doubled percent sign
    // into a single one. The format must contain them, or replace() throws.
    text.replace(text.find("%@%%"), 4, platform::TextReading::numberText(progress) + "%");
    return text;
}

void WyxClassDetailTopView::setClassDetail(std::shared_ptr<WyxRevClassDetail> detail) {
    classDetail_ = std::move(detail);
    // A null detail is stored, but the labels keep their earlier texts.
    if (!classDetail_) return;
    firstView_->titleLabel()->setText(platform::Json::text(classDetail_->name()).value_or(""));
    firstView_->detailLabel()->setText(progressText(classDetail_->progress()));
    secondView_->desLabel()->setText(platform::Json::text(classDetail_->des()).value_or(""));
    pageControl_->setCurrentPage(0);
}

// Fixes the header on its first page and puts the description where the progress stood. A later
// setClassDetail() would write the progress text into that label again.
void WyxClassDetailTopView::switchToSignUpStyle() {
    pageControl_->setHidden(true);
    scrollView_->setContentOffset({0, 0}, false);
    scrollView_->setScrollEnabled(false);
    firstView_->switchToSignUpStyle();
    firstView_->detailLabel()->setText(
        classDetail_ ? platform::Json::text(classDetail_->des()).value_or("") : "");
}

void WyxClassDetailTopView::scrollViewDidScroll(platform::ScrollView& scrollView) {
    const double width = scrollView.frame().width();
    // Truncation means page 1 counts only once it is fully reached: at width 375, offset 374 gives
    // 0 and 375 gives 1. A zero width yields page 0 instead of a division by zero.
    const long page =
        width > 0 ? static_cast<long>(std::trunc(scrollView.contentOffset().x / width)) : 0;
    pageControl_->setCurrentPage(page);
    if (topViewScroll_) topViewScroll_(page);
}
