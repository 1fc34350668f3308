/*
 * Shows the courses of one class as a table that loads page by page. The header and the footer
 * both end in requestCourses, which asks for the page that page_ holds; didReceive adds the rows
 * to courses_ and moves page_ on to the following page. The header's block first sets page_ back
 * to 1, and its refreshing state is what tells didReceive to drop the old rows. Requests are
 * cancelled when the view disappears and when the controller is destroyed.
 */
#include "app/course/list/WyxCourseViewController.h"

#include "app/course/detail/WyxCourseDetailController.h"
#include "app/course/list/WyxCourseListCell.h"
#include "app/course/model/KibCourse.h"
#include "app/course/model/KibCourses.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshAutoNormalFooter.h"
#include "platform/ui/RefreshNormalHeader.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"

WyxCourseViewController::WyxCourseViewController() = default;

WyxCourseViewController::~WyxCourseViewController() {
    cancelRequests();
}

void WyxCourseViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    buildTable();
    // The first load takes the same path as a pull down, so it starts at page 1 with the header
    // showing its progress.
    tableView_->mj_header()->beginRefreshing();
}

void WyxCourseViewController::buildTable() {
    tableView_ = std::make_shared<platform::TableView>(view()->bounds());
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(platform::Color::colorWithRed(0.961, 0.961, 0.961));
    tableView_->setRowHeight(kRowHeight);
    tableView_->registerClass<WyxCourseListCell>(WyxCourseListCell::kIdentifier);
    // The controller is both data source and delegate; each cast picks the base that the weak
    // reference is to point at.
    tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(
        static_cast<platform::TableViewDataSource*>(this)));
    tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(
        static_cast<platform::TableViewDelegate*>(this)));
    // The controller owns the table, which holds the header and footer with their blocks. A strong
    // reference in those blocks would close a cycle and keep the controller alive.
    platform::WeakRef<WyxCourseViewController> weakSelf(this);
    tableView_->setMj_header(platform::RefreshNormalHeader::headerWithRefreshingBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->refreshFromStart();
    }));
    tableView_->setMj_footer(
        platform::RefreshAutoNormalFooter::footerWithRefreshingBlock([weakSelf] {
            if (auto self = weakSelf.lock()) self->requestCourses();
        }));
    view()->addSubview(tableView_);
}

void WyxCourseViewController::viewWillAppear(bool animated) {
    TemplateViewController::viewWillAppear(animated);
    // The course page hides the bar.
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void WyxCourseViewController::viewDidDisappear(bool animated) {
    TemplateViewController::viewDidDisappear(animated);
    cancelRequests();
}

void WyxCourseViewController::cancelRequests() {
    if (getCoursesReqeust_) getCoursesReqeust_->cancel();
    if (getCoursesProgressRequest_) getCoursesProgressRequest_->cancel();
}

// Creates the record on first use, so callers get a page record that starts at page 1 with 20 rows
// and is never null.
const std::shared_ptr<KibPage>& WyxCourseViewController::page() {
    if (!page_) {
        page_ = std::make_shared<KibPage>();
        page_->setCurrent_page(1);
        page_->setPage_size(kPageSize);
    }
    return page_;
}

// Asks for the same page again: page_ moves on only when a reply arrives, so after a failure on
// page 3 this requests page 3 and keeps the rows already loaded.
void WyxCourseViewController::loadDataAgain() {
    requestCourses();
}

void WyxCourseViewController::refreshFromStart() {
    page()->setCurrent_page(1);
    requestCourses();
}

void WyxCourseViewController::requestCourses() {
    platform::WeakRef<WyxCourseViewController> weakSelf(this);
    // With no class set the id is nullopt, and the request is still made.
    const auto classId = course_ ? platform::Json::text(course_->class_id()) : std::nullopt;
    // A new request replaces the running one: its late answer would append an older page.
    if (getCoursesReqeust_) getCoursesReqeust_->cancel();
    // The answer may come after the controller is gone, so both callbacks lock the weak reference
    // first.
    getCoursesReqeust_ = KibHTTPEngine::sharedEngine()->getCoursesWithClassId(
        classId, page(),
        [weakSelf](const std::shared_ptr<KibCourses>& reply) {
            if (auto self = weakSelf.lock()) self->didReceive(reply);
        },
        [weakSelf](const OrvRequestError&) {
            if (auto self = weakSelf.lock())
                self->showNetworkErrorWithFrame(self->view()->bounds());
        });
}

void WyxCourseViewController::didReceive(const std::shared_ptr<KibCourses>& reply) {
    const auto& header = tableView_->mj_header();
    // The old rows stay on screen until the new ones are here. The header's state has to be read
    // before endRefreshing below resets it; a footer load finds it idle and appends.
    if (header->isRefreshing()) courses_.clear();
    const auto replyPage = reply && reply->page()
                               ? platform::Json::integer(reply->page()->current_page())
                               : std::nullopt;
    // A reply without its page record cannot say which page comes next: the list ends there
    // rather than asking the first page again.
    if (replyPage) page()->setCurrent_page(*replyPage + 1);
    // Counts the null entries too, because it is compared with the page size. A page of 20 with
    // one null adds 19 rows but still counts as full.
    std::size_t received = 0;
    if (reply && reply->items()) {
        for (const auto& course : *reply->items()) {
            ++received;
            if (course) courses_.push_back(course);
        }
    }
    // The row count and the cells read courses_ directly, so the table must be reloaded once the
    // vector has changed.
    tableView_->reloadData();
    auto* footer = tableView_->mj_footer().get();
    // A page that is not full is the last one: 13 of 20 ends the list. Exactly 20 leaves the
    // footer active, and if nothing follows, the next reply is empty and ends the list then.
    if (!replyPage || received < static_cast<std::size_t>(kPageSize)) {
        footer->endRefreshingWithNoMoreData();
    } else {
        footer->endRefreshing();
    }
    showEmptyViewWhen(courses_.empty(), view()->bounds(), kEmpty);
    platform::StatusOverlay::dismiss();
    header->endRefreshing();
    hideNetworkErrorView();
}

long WyxCourseViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(courses_.size());
}

std::shared_ptr<platform::TableViewCell> WyxCourseViewController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxCourseListCell>(
        table.dequeueReusableCellWithIdentifier(WyxCourseListCell::kIdentifier, path));
    // The cast gives null for a cell of another class, and that null is returned as it is. at()
    // throws for a row outside courses_ rather than reading past its end.
    if (cell) cell->setCourse(courses_.at(static_cast<std::size_t>(path.row)));
    return cell;
}

std::optional<double> WyxCourseViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return kRowHeight;
}

void WyxCourseViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                platform::IndexPath path) {
    // Deselecting first keeps the row from still being highlighted when the user comes back.
    table.deselectRowAtIndexPath(path, true);
    auto page = platform::make<WyxCourseDetailController>();
    // The page is given its course before the push, so it has it by the time it is shown.
    page->setCourse(courses_.at(static_cast<std::size_t>(path.row)));
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}
