/*
 * Lists a class's homework page by page and opens the one tapped. The header starts again from the
 * first page and the footer asks for more; both end in requestHomework, whose reply goes to
 * homeworkArrived. There the header's refreshing state tells whether the rows are replaced or
 * added to, so it must be read before the header is stopped. The page object is shared by the
 * requests and carries the position from one to the next.
 */
#include "app/training/homework/WyxHomeworkViewController.h"

#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/training/KibClassPaging.h"
#include "app/training/homework/KibHomeworkMarkedController.h"
#include "app/training/homework/WyxHomeworkDetailViewController.h"
#include "app/training/homework/WyxHomeworkListCell.h"
#include "app/training/model/HomeworkList.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Json.h"
#include "platform/net/HTTPOperation.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshBackNormalFooter.h"
#include "platform/ui/RefreshNormalHeader.h"
#include "platform/ui/TableView.h"

void WyxHomeworkViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    tableView_ = std::make_shared<platform::TableView>(view()->bounds());
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(platform::Color::colorWithWhite(0.961, 1));
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    tableView_->registerClass<WyxHomeworkListCell>(WyxHomeworkListCell::kIdentifier);
    tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(this));
    tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(this));
    tableView_->setMj_header(platform::RefreshNormalHeader::headerWithRefreshingTarget(
        this, &WyxHomeworkViewController::refresh));
    // The footer calls requestHomework itself, not refresh, so the page position is kept and the
    // new rows are appended.
    tableView_->setMj_footer(platform::RefreshBackNormalFooter::footerWithRefreshingTarget(
        this, &WyxHomeworkViewController::requestHomework));
    view()->addSubview(tableView_);
    // Runs once the list is on screen, when the opener has given the class.
    tableView_->mj_header()->beginRefreshing();
}

void WyxHomeworkViewController::viewDidDisappear(bool animated) {
    TemplateViewController::viewDidDisappear(animated);
    // Also runs when a homework page is pushed over the list, so a load under way is dropped then
    // too.
    if (homeworkRequest_) homeworkRequest_->cancel();
}

// Made on first use, so callers need not care whether a request has been sent before.
const std::shared_ptr<KibPage>& WyxHomeworkViewController::page() {
    if (!page_) page_ = KibClassPaging::firstPage();
    return page_;
}

// The old rows stay on screen until the reply comes, as homeworkArrived does the clearing. The
// footer is reset because an earlier last page may have left it in its no-more-data state.
void WyxHomeworkViewController::refresh() {
    page()->setCurrent_page(KibClassPaging::kFirstPage);
    tableView_->mj_footer()->resetNoMoreData();
    requestHomework();
}

// Repeats the request for the page as it stands, where refresh would go back to the first one.
void WyxHomeworkViewController::loadDataAgain() {
    requestHomework();
}

void WyxHomeworkViewController::requestHomework() {
    // With no class set, the request still goes out, with an empty optional as its id.
    const auto classId = course_ ? platform::Json::text(course_->class_id()) : std::nullopt;
    platform::WeakRef<WyxHomeworkViewController> weakSelf(this);
    homeworkRequest_ = KibHTTPEngine::sharedEngine()->getHomeworkListWithClassId(
        classId, page(),
        [weakSelf](const std::shared_ptr<HomeworkList>& list) {
            // The handlers hold the list weakly, so a reply that comes after it is gone is
            // ignored.
            if (auto self = weakSelf.lock()) self->homeworkArrived(list);
        },
        [weakSelf](const OrvRequestError&) {
            if (auto self = weakSelf.lock())
                self->showNetworkErrorWithFrame(self->view()->bounds());
        });
}

void WyxHomeworkViewController::homeworkArrived(const std::shared_ptr<HomeworkList>& list) {
    // A pull replaces the rows, while a footer load finds the header at rest and adds to them.
    if (tableView_->mj_header()->isRefreshing()) homeworks_.clear();
    KibClassPaging::advance(*page(), list ? list->page().get() : nullptr, false);
    std::size_t count = 0;
    if (list && list->items()) {
        for (const auto& homework : *list->items()) {
            // Missing entries are dropped here, which lets the row methods use a homework without
            // a null check.
            if (!homework) continue;
            ++count;
            homeworks_.push_back(homework);
        }
    }
    auto& footer = *tableView_->mj_footer();
    // Compares this reply's count, not the total: fewer homeworks than a page holds means that the
    // last page has been reached. A missing list counts as 0.
    if (static_cast<long>(count) < KibClassPaging::kPageSize) {
        footer.endRefreshingWithNoMoreData();
    } else {
        footer.endRefreshing();
    }
    // Judged by the total, so an empty further page does not cover rows already loaded.
    showEmptyViewWhen(homeworks_.empty(), view()->bounds(), kEmptyText);
    tableView_->mj_header()->endRefreshing();
    tableView_->reloadData();
    hideNetworkErrorView();
}

long WyxHomeworkViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(homeworks_.size());
}

std::shared_ptr<platform::TableViewCell> WyxHomeworkViewController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxHomeworkListCell>(
        table.dequeueReusableCellWithIdentifier(WyxHomeworkListCell::kIdentifier, path));
    // A plain cell stands in if the dequeued one has another type, since the table needs a cell in
    // any case.
    if (!cell) return std::make_shared<platform::TableViewCell>();
    // at() throws for a row beyond the list rather than reading past its end.
    cell->setHomework(homeworks_.at(static_cast<std::size_t>(path.row)));
    return cell;
}

std::optional<double> WyxHomeworkViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return WyxHomeworkListCell::kHeight;
}

void WyxHomeworkViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                  platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    // With 3 homeworks the rows 0 to 2 pass; -1 and 3 are turned away before the list is indexed.
    if (path.row < 0 || path.row >= static_cast<long>(homeworks_.size())) return;
    auto* navigation = navigationController();
    if (!navigation) return;
    const auto& homework = homeworks_[static_cast<std::size_t>(path.row)];
    // A reviewed homework opens on its score and remark, from where the description is one button
    // away; the other statuses go straight to the description.
    if (homework->status() == HomeworkStatus::reviewed) {
        auto marked = platform::make<KibHomeworkMarkedController>();
        marked->setHomework(homework);
        navigation->pushViewController(marked, true);
    } else {
        auto detail = platform::make<WyxHomeworkDetailViewController>();
        detail->setHomework(homework);
        navigation->pushViewController(detail, true);
    }
    // Reached after a push, so a tap that opened nothing is not counted. A homework without a
    // title is reported with an empty one.
    platform::AnalyticsClient::shared().event(
        kOpenEvent, platform::Json::text(homework->jobTitle()).value_or(""));
}
