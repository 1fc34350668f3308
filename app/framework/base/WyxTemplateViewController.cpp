/*
 * Runs a page's build hooks as its view loads, and turns the no-content and network-error requests
 * of the newer pages into the two notice views kept by the base page. The shorter calls build a
 * layout block pinned to the page's view and pass it down to the fuller ones, which place the
 * notice by rectangle. Failed requests end in one handler that picks between notice and message.
 */
#include "app/framework/base/WyxTemplateViewController.h"

#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/View.h"

namespace {

// What the callers hand over: the notice's edges on the page's view.
WyxTemplateViewController::ConstraintBlock edgesOf(platform::View* page) {
    // The block captures a bare pointer, so it must not be kept or run once the page's view is
    // gone.
    return [page](platform::ConstraintMaker& make) { make.edges().equalTo(page); };
}

}  // namespace

WyxTemplateViewController::~WyxTemplateViewController() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void WyxTemplateViewController::viewDidLoad() {
    ZoneRootViewController::viewDidLoad();
    initNav();
    initData();
    initView();
    // Set after the hooks, so it replaces a colour that initView gave the page's view; a page
    // wanting its own sets it after this method returns.
    view()->setBackgroundColor(platform::Color::colorWithRed(0.925, 0.925, 0.945, 1));
}

void WyxTemplateViewController::showEmptyView() {
    showEmptyViewWithTitle_constraint(kNoContent, edgesOf(view().get()));
}

void WyxTemplateViewController::showEmptyViewWithTitle(const std::string& title) {
    showEmptyViewWithTitle_constraint(title, edgesOf(view().get()));
}

void WyxTemplateViewController::showEmptyViewWithTitle_constraint(const std::string& title,
                                                                  const ConstraintBlock&) {
    showEmptyViewWithFrame(view()->frame(), title);
}

void WyxTemplateViewController::removeEmptyView() {
    hideEmptyView();
}

void WyxTemplateViewController::showNetworkErrorView() {
    showNetworkErrorViewWithconstraint(edgesOf(view().get()));
}

void WyxTemplateViewController::showNetworkErrorViewWithconstraint(const ConstraintBlock&) {
    showNetworkErrorWithFrame(view()->bounds());
}

void WyxTemplateViewController::removeNetworkErrorView() {
    hideNetworkErrorView();
}

void WyxTemplateViewController::handleRequestError(
    const OrvRequestError& error, const std::shared_ptr<platform::ScrollView>& collectionView) {
    if (error.messageCode() == kNetworkErrorCode) {
        showNetworkErrorView();
    } else {
        // An error without a message still reaches the overlay, as an empty text.
        platform::StatusOverlay::showInfoWithStatus(error.message().value_or(""));
        removeNetworkErrorView();
    }
    // Both the list and its refresh header may be absent.
    if (collectionView && collectionView->mj_header()) collectionView->mj_header()->endRefreshing();
}
