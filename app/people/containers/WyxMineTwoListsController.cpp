/*
 * Sets up two pages side by side in a paging scroll view and keeps the title in step with them. A
 * tap on the title scrolls to the page of that index, and a finished swipe sends the page's index
 * back to the title. initView makes everything; layoutPages then runs again on each layout pass,
 * so the frames follow the scroll view's size.
 */
#include "app/people/containers/WyxMineTwoListsController.h"

#include "app/people/containers/WyxCommentsTitleView.h"
#include "app/session/extensions/UINavigationController_iOS7Support.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"

// Pushed on its own by its openers, which give it no back item.
void WyxMineTwoListsController::initNav() {
    setLeftBarButtonBack();
}

void WyxMineTwoListsController::initView() {
    auto title = std::make_shared<WyxCommentsTitleView>(
        platform::Rect(0, 0, kTitleWidth, kTitleHeight), titles());
    // The title view keeps this callback and the controller keeps the title through its navigation
    // item, so a strong reference here would hold the controller alive in a circle.
    platform::WeakRef<WyxMineTwoListsController> weakSelf(this);
    title->setButtonClicked([weakSelf](unsigned long index) {
        auto self = weakSelf.lock();
        if (!self) return;
        const double width = self->scrollView_->bounds().width();
        // Page index times width gives the offset: in a view 375 wide, index 1 scrolls to x 375.
        self->scrollView_->setContentOffset({static_cast<double>(index) * width, 0}, true);
    });
    navigationItem().setTitleView(title);
    // Only a weak reference is kept, as the navigation item owns the title; titleView() is null
    // once it has let go.
    titleView_ = title;

    scrollView_ = std::make_shared<platform::ScrollView>(view()->bounds());
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setDelegate(platform::WeakRef<platform::ScrollViewDelegate>(this));
    scrollView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                     platform::autoresizing::FlexibleHeight);
    view()->addSubview(scrollView_);
    left_ = makeLeftPage();
    addPage(left_);
    right_ = makeRightPage();
    addPage(right_);
    layoutPages();
}

// Follows the containment order: the child is added to the controller first, then its view to the
// scroll view, and only then is it told that the move is done. A null page is skipped.
void WyxMineTwoListsController::addPage(const std::shared_ptr<platform::ViewController>& page) {
    if (!page) return;
    addChildViewController(page);
    scrollView_->addSubview(page->view());
    page->didMoveToParentViewController(this);
}

void WyxMineTwoListsController::layoutPages() {
    if (!scrollView_) return;
    const platform::Size size = scrollView_->bounds().size;
    if (left_) left_->view()->setFrame(platform::Rect(0, 0, size.width, size.height));
    if (right_) right_->view()->setFrame(platform::Rect(size.width, 0, size.width, size.height));
    // Two widths of content give the scroll view exactly two pages to stop at, and a height equal
    // to its own leaves nothing to scroll vertically.
    scrollView_->setContentSize({size.width * 2, size.height});
}

void WyxMineTwoListsController::viewDidLayoutSubviews() {
    WyxTemplateViewController::viewDidLayoutSubviews();
    layoutPages();
}

void WyxMineTwoListsController::didMoveToParentViewController(platform::ViewController* parent) {
    WyxTemplateViewController::didMoveToParentViewController(parent);
    auto* navigation = dynamic_cast<platform::NavigationController*>(parent);
    // The parent is null on removal and may be some other container; in both cases there is no
    // edge gesture to wait for. The scroll view is missing until initView has run.
    if (!navigation || !scrollView_) return;
    // Paging starts only after the edge gesture has failed, so a drag from the screen's edge is
    // not taken by the scroll view.
    if (auto edge = UINavigationController_iOS7Support::screenEdgePanGestureRecognizer(*navigation))
        scrollView_->panGestureRecognizer()->requireGestureRecognizerToFail(edge);
}

void WyxMineTwoListsController::scrollViewDidEndDecelerating(platform::ScrollView& scrollView) {
    const double width = scrollView.bounds().width();
    // Without a width the division below has no meaning.
    if (width <= 0) return;
    if (auto title = titleView())
        title->setSelectIndex(static_cast<unsigned long>(scrollView.contentOffset().x / width),
                              true);
}
