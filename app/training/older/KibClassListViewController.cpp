/*
 * Loads the user's classes and shows them as rows that open a class on a tap. viewDidLoad builds
 * the page object and the table and starts the first load; a pull-down or loadDataAgain repeats it
 * through updateClassList. A load marks the table as refreshing and calls getCourseList, whose
 * callbacks end in classesArrived or requestFailed. The row methods all read courseArray_, so the
 * table has to be reloaded after that array changes.
 */
#include "app/training/older/KibClassListViewController.h"

#include "app/framework/base/KibPageFit.h"
#include "app/framework/base/TemplateStatusViews.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/training/model/KibClass.h"
#include "app/training/model/KibClassList.h"
#include "app/training/older/KibClassListCell.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"

namespace {

// Gives the empty text when the value yields none, so callers can compare and show it without a
// check.
std::string textOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

}  // namespace

void KibClassListViewController::viewDidLoad() {
    RootTemplateViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    // Must exist before getCourseList at the end of this method, which passes it to the request.
    page_ = std::make_shared<KibPage>();
    page_->setPage_size(kPageSize);
    page_->setCurrent_page(1);
    KibPageFit::standBelowBars(*view());
    courseTable_ = std::make_shared<PullingRefreshTableView>(
        view()->bounds(), platform::TableViewStyle::Plain, PullingRefreshTableView::kTypeRefresh,
        platform::WeakRef<PullingRefreshTableViewDelegate>(this));
    KibPageFit::fills(*courseTable_);
    courseTable_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    courseTable_->setBackgroundColor(TemplateStatusViews::pageBackground());
    courseTable_->registerClass<KibClassListCell>(KibClassListCell::kIdentifier);
    courseTable_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(this));
    courseTable_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(this));
    // Marks the first load as a refresh too, so that classesArrived treats its reply like that of
    // a pull-down.
    courseTable_->setIsRefreshing(true);
    view()->addSubview(courseTable_);
    getCourseList();
}

void KibClassListViewController::viewWillDisappear(bool animated) {
    RootTemplateViewController::viewWillDisappear(animated);
    platform::StatusOverlay::dismiss();
    // The handle is empty until a request has been made, hence the check.
    if (getClassListRequest_) getClassListRequest_->cancel();
}

void KibClassListViewController::getCourseList() {
    // The callbacks hold the page weakly: a reply that comes after the page is gone is dropped,
    // and a running request does not keep the page alive.
    platform::WeakRef<KibClassListViewController> weakSelf(this);
    getClassListRequest_ = KibHTTPEngine::sharedEngine()->getClassListWithPage(
        page_,
        [weakSelf](const std::shared_ptr<KibClassList>& list) {
            if (auto self = weakSelf.lock()) self->classesArrived(list);
        },
        [weakSelf](const OrvRequestError& error) {
            if (auto self = weakSelf.lock()) self->requestFailed(error);
        });
}

void KibClassListViewController::updateClassList() {
    page_->setCurrent_page(1);
    courseTable_->setIsRefreshing(true);
    getCourseList();
}

void KibClassListViewController::loadDataAgain() {
    updateClassList();
}

void KibClassListViewController::classesArrived(const std::shared_ptr<KibClassList>& list) {
    // The flag decides between replacing and appending. Both callers of getCourseList set it
    // beforehand; a new caller that does not may add the same classes a second time.
    if (courseTable_->isRefreshing()) courseArray_.clear();
    if (list && list->items()) {
        // Null entries are left out here, which is why the row methods can use an element without
        // testing it.
        for (const auto& klass : *list->items())
            if (klass) courseArray_.push_back(klass);
    }
    courseTable_->reloadData();
    courseTable_->tableViewDidFinishedLoading();
    platform::StatusOverlay::dismiss();
    // Judged by the array and not by the reply, so a null list, a list without items and one
    // holding just nulls all lead to the empty view after a refresh.
    showEmptyViewWhen(courseArray_.empty(), courseTable_->frame(), kEmptyText);
    hideNetworkErrorView();
}

void KibClassListViewController::requestFailed(const OrvRequestError& error) {
    if (error.messageCode() == OrvHTTPEngine::kNetworkErrorCode) {
        showNetworkErrorWithFrame(courseTable_->frame());
        return;
    }
    // Failures other than a network error end the pull and leave the rows already loaded in place.
    courseTable_->tableViewDidFinishedLoading();
    hideNetworkErrorView();
}

long KibClassListViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(courseArray_.size());
}

std::shared_ptr<platform::TableViewCell>
KibClassListViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<KibClassListCell>(
        table.dequeueReusableCellWithIdentifier(KibClassListCell::kIdentifier, path));
    // viewDidLoad registers KibClassListCell under this identifier, so the cast is expected to
    // succeed; the plain cell merely avoids returning null.
    if (!cell) return std::make_shared<platform::TableViewCell>();
    const auto& klass = *courseArray_.at(static_cast<std::size_t>(path.row));
    cell->setClassName(textOf(klass.class_name()), textOf(klass.class_checked()));
    return cell;
}

std::optional<double> KibClassListViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    // Measures the same text that the cell shows, so the height fits the wrapped name. A label is
    // made for each call, which counts with long lists.
    return KibClassListCell::heightFor(
        textOf(courseArray_.at(static_cast<std::size_t>(path.row))->class_name()));
}

void KibClassListViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                   platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    // Checked here because the access below is unchecked, unlike the at() calls above, which throw
    // when out of range.
    if (path.row < 0 || path.row >= static_cast<long>(courseArray_.size())) return;
    const auto& klass = courseArray_[static_cast<std::size_t>(path.row)];
    // A class that has not started opens nothing.
    if (textOf(klass->class_checked()) == "1") return;
    pushTopicViewWithClass(klass);
}

void KibClassListViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    // The page is the table's delegate, so scroll events arrive here and must be handed back to
    // the table for its pull-down to follow the finger. The end of a drag is passed on for the
    // same reason.
    courseTable_->tableViewDidScroll(scrollView);
}

void KibClassListViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
    courseTable_->tableViewDidEndDragging(scrollView);
}

bool KibClassListViewController::respondsTo(Operation operation) const {
    // Names the two pull-down operations as the ones handled here; any other operation is answered
    // with false.
    return operation == Operation::DidStartRefreshing ||
           operation == Operation::RefreshingFinishedDate;
}

void KibClassListViewController::pullingTableViewDidStartRefreshing(PullingRefreshTableView&) {
    updateClassList();
}

std::optional<double> KibClassListViewController::pullingTableViewRefreshingFinishedDate() {
    return platform::RunLoop::main().now();
}
