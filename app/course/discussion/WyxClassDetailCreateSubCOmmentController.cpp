/*
 * Quotes the answered comment above the reply text: setComment stores it, builds the quote view on
 * first use, fills it and moves the text view down.
 */
#include "app/course/discussion/WyxClassDetailCreateSubCOmmentController.h"

#include "app/course/discussion/WyxClassDetaillDiscusstionContentView.h"

void WyxClassDetailCreateSubCOmmentController::setComment(
    std::shared_ptr<WyxRevClassComment> comment) {
    comment_ = std::move(comment);
    (void)view();
    // Built once; a later call refills the same quote instead of stacking another.
    if (!quoteView_) {
        quoteView_ = platform::make<WyxClassDetaillDiscusstionContentView>();
        view()->addSubview(quoteView_);
    }
    quoteView_->setFrame(
        {0, 0, view()->bounds().width(), WyxClassDetaillDiscusstionContentView::kHeight});
    quoteView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
    quoteView_->setComment(comment_);
    placeTextView(WyxClassDetaillDiscusstionContentView::kHeight + 0.5);
}
