/*
 * Runs a search's active state, which changes only through setActive: focus in the bar turns it
 * on, the cancel button turns it off. Either change puts up or removes the cover, with the
 * listener's calls around it, and then tells the updater, as does each text change. The cover is
 * placed in the view contextView finds by walking up from the bar.
 */
#include "platform/ui/SearchController.h"

#include <algorithm>

#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {

SearchController::SearchController(std::shared_ptr<ViewController> searchResultsController)
    : bar_(std::make_shared<SearchBar>()), results_(std::move(searchResultsController)) {
    bar_->setDelegate(WeakRef<SearchBarDelegate>(static_cast<SearchBarDelegate*>(this)));
}

SearchController::~SearchController() {
    if (cover_) cover_->removeFromSuperview();
}

void SearchController::setActive(bool active) {
    if (active == active_) return;
    // Holds a reference so that a listener dropping its own during the callbacks cannot destroy
    // the controller before updateResults runs.
    auto keep = sharedFrom(this);
    if (active) {
        present();
    } else {
        dismiss();
    }
    updateResults();
}

void SearchController::present() {
    auto d = delegate();
    if (d) d->willPresentSearchController(*this);
    // Flipped between the two calls, so the listener still reads inactive in "will" and reads
    // active in "did".
    active_ = true;
    bar_->setShowsCancelButton(true, true);
    showCover();
    if (d) d->didPresentSearchController(*this);
}

void SearchController::dismiss() {
    auto d = delegate();
    if (d) d->willDismissSearchController(*this);
    active_ = false;
    bar_->resignFirstResponder();
    bar_->setShowsCancelButton(false, true);
    removeCover();
    if (d) d->didDismissSearchController(*this);
}

View* SearchController::contextView() const {
    for (Responder* r = bar_.get(); r; r = r->nextResponder()) {
        auto* page = dynamic_cast<ViewController*>(r);
        if (page && page->definesPresentationContext()) return page->view().get();
    }
    // Null while the bar is in no window; showCover then adds nothing.
    return bar_->window();
}

void SearchController::showCover() {
    View* host = contextView();
    if (results_) {
        cover_ = results_->view();
    } else if (dims_) {
        cover_ = std::make_shared<View>();
        cover_->setBackgroundColor(Color::colorWithWhite(0, kDimmingAlpha));
    }
    if (!cover_ || !host) return;
    const Rect bar = bar_->convertRect_toView(bar_->bounds(), host);
    const Rect bounds = host->bounds();
    // Covers the host from the bar's bottom edge down: with a host 600 high and the bar ending at
    // 100, it starts at 100 and is 500 high. A bar ending below the host gives height 0, not a
    // negative one.
    cover_->setFrame({0, bar.maxY(), bounds.width(), std::max(0.0, bounds.height() - bar.maxY())});
    host->addSubview(cover_);
}

void SearchController::removeCover() {
    if (cover_) cover_->removeFromSuperview();
    cover_ = nullptr;
}

void SearchController::updateResults() {
    if (auto updater = searchResultsUpdater())
        updater->updateSearchResultsForSearchController(*this);
}

void SearchController::searchBarTextDidBeginEditing(SearchBar&) {
    setActive(true);
}

void SearchController::searchBar_textDidChange(SearchBar&, const std::string&) {
    updateResults();
}

void SearchController::searchBarCancelButtonClicked(SearchBar&) {
    bar_->setText("");
    setActive(false);
}

}  // namespace platform
