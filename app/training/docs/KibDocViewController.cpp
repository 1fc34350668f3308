/*
 * Shows the documents of one class board as a pulling table and keeps two parallel lists,
 * attachments_ and topics_, in which row n of one belongs to row n of the other. A load goes
 * through updateClassList, which sends page() to the server; topicsArrived then fills the lists,
 * moves the page on and ends the table's loading state, while requestFailed leaves the lists
 * alone. A refresh replaces the rows and a load-more appends to them, and the table's isRefreshing
 * flag decides which. The table exists from viewDidLoad on, and the reply handlers and the reload
 * methods use it.
 */
#include "app/training/docs/KibDocViewController.h"

#include "app/community/model/KibTopic.h"
#include "app/community/model/KibTopicList.h"
#include "app/composer/model/KibAttachment.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/base/KibPageFit.h"
#include "app/framework/base/TemplateStatusViews.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/session/files/KibFileManager.h"
#include "app/training/KibClassPaging.h"
#include "app/training/MenuManager.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HTTPOperation.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusOverlay.h"

namespace {

constexpr const char* kTeachBoard = "06";
constexpr const char* kDataBoard = "00";

// An attachment whose type has no text falls back to "" and so counts as a document; just the
// exact type "image" is left out.
bool isDocument(const KibAttachment& attachment) {
    return platform::Json::text(attachment.attachmentType()).value_or("") != "image";
}

}  // namespace

// With no text for a board, topicsArrived shows no empty view even when the list has no rows.
std::optional<std::string> KibDocViewController::emptyTextOf(const std::string& board) {
    if (board == kTeachBoard) return "暂时没有教材哦~";
    if (board == kDataBoard) return "暂时没有资料哦~";
    return std::nullopt;
}

// With no label for a board, downloaded() sends no analytics event but still refreshes the row.
std::optional<std::string> KibDocViewController::analyticsLabelOf(const std::string& board) {
    if (board == kTeachBoard) return "教材";
    if (board == kDataBoard) return "资料";
    return std::nullopt;
}

void KibDocViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    KibPageFit::standBelowBars(*view());
    // The table reaches this page through weak references in all three roles (pulling delegate,
    // data source, table delegate), because the page owns the table and strong ones would form a
    // cycle.
    docTable_ = std::make_shared<PullingRefreshTableView>(
        view()->bounds(), platform::TableViewStyle::Plain,
        PullingRefreshTableView::kTypeRefreshAndLoadMore,
        platform::WeakRef<PullingRefreshTableViewDelegate>(this));
    KibPageFit::fills(*docTable_);
    docTable_->setBackgroundColor(TemplateStatusViews::pageBackground());
    docTable_->registerClass<KibDocCell>(KibDocCell::kIdentifier);
    docTable_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(this));
    docTable_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(this));
    view()->addSubview(docTable_);
}

void KibDocViewController::viewDidAppear(bool animated) {
    TemplateViewController::viewDidAppear(animated);
    platform::Application::sharedApplication().setStatusBarHidden(false);
}

// Leaving the page drops the running list request, so a page covered by a pushed topic gets no
// reply from it. A file download is not cancelled here and can still finish.
void KibDocViewController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    platform::StatusOverlay::dismiss();
    if (getTopicListRequest_) getTopicListRequest_->cancel();
}

// Creates the paging record on first use, so a class given before the view loads already has a
// page to ask for. The same object is kept afterwards and changed in place.
const std::shared_ptr<KibPage>& KibDocViewController::page() {
    if (!page_) page_ = KibClassPaging::firstPage();
    return page_;
}

void KibDocViewController::setCourse(std::shared_ptr<KibClass> course) {
    course_ = std::move(course);
    updateClassList();
}

// Both resets belong together: the page number makes the next request start over, and clearing the
// end flag lets the table load more again after an earlier list had run out. It uses docTable_, so
// the view must be loaded.
void KibDocViewController::fromTheFirstPage() {
    page()->setCurrent_page(KibClassPaging::kFirstPage);
    docTable_->setReachedTheEnd(false);
}

void KibDocViewController::loadDataAgain() {
    fromTheFirstPage();
    // The flag must be set before the reply comes, since topicsArrived clears the old rows only
    // while the table is refreshing; without it the first page would be appended below the rows
    // already there.
    docTable_->setIsRefreshing(true);
    updateClassList();
}

void KibDocViewController::updateClassList() {
    // Without a course, or with a class id that has no text, the request still goes out, with an
    // empty optional as its id.
    const auto classId = course_ ? platform::Json::text(course_->class_id()) : std::nullopt;
    platform::WeakRef<KibDocViewController> weakSelf(this);
    // A new request replaces the running one: its late answer would append an older page.
    if (getTopicListRequest_) getTopicListRequest_->cancel();
    getTopicListRequest_ = KibHTTPEngine::sharedEngine()->getTopicListWithClassId(
        classId, topicRequestType_, page(),
        [weakSelf](const std::shared_ptr<KibTopicList>& list) {
            if (auto self = weakSelf.lock()) self->topicsArrived(list);
        },
        [weakSelf](const OrvRequestError& error) {
            if (auto self = weakSelf.lock()) self->requestFailed(error);
        });
}

// Turns a page of topics into rows, one for each document. A null list adds no rows and counts as
// a short page, which ends the paging.
void KibDocViewController::topicsArrived(const std::shared_ptr<KibTopicList>& list) {
    if (docTable_->isRefreshing()) {
        attachments_.clear();
        topics_.clear();
    }
    // page() is the record the next request sends, so it is updated from the reply here. The
    // reply's own page record is passed as null when the list is missing or carries none.
    KibClassPaging::advance(*page(), list ? list->page().get() : nullptr, true);
    // Counts topics, not rows, because the server pages by topic. With a page size of 20, a reply
    // of 20 topics holding 3 documents adds 3 rows and keeps loading open, while 19 topics mark
    // the end however many documents they hold.
    std::size_t topicCount = 0;
    if (list && list->items()) {
        for (const auto& topic : *list->items()) {
            if (!topic) continue;
            ++topicCount;
            if (!topic->attachments()) continue;
            for (const auto& attachment : *topic->attachments()) {
                if (!attachment || !isDocument(*attachment)) continue;
                attachments_.push_back(attachment);
                // The topic is repeated for each of its documents: one with three files fills
                // three entries, which keeps topics_ at the same index as attachments_.
                topics_.push_back(topic);
            }
        }
    }
    if (!attachments_.empty()) {
        hideEmptyView();
    } else if (auto text = emptyTextOf(topicRequestType_)) {
        showEmptyViewWithFrame(docTable_->frame(), *text);
    }
    platform::StatusOverlay::dismiss();
    docTable_->reloadData();
    docTable_->tableViewDidFinishedLoading();
    // Set after the loading state ends, so the footer keeps showing the end; a full page leaves
    // loading open (the table starts at its end).
    docTable_->setReachedTheEnd(static_cast<long>(topicCount) < KibClassPaging::sizeOf(*page()));
    hideNetworkErrorView();
}

// A failure does not move the page on, so a later load-more asks for the same page again. The
// network error code covers the table with the error view; other errors end the loading state and
// remove that view.
void KibDocViewController::requestFailed(const OrvRequestError& error) {
    if (error.messageCode() == OrvHTTPEngine::kNetworkErrorCode) {
        showNetworkErrorWithFrame(docTable_->frame());
        return;
    }
    docTable_->tableViewDidFinishedLoading();
    hideNetworkErrorView();
}

// The one button has two meanings: a file already in the store is opened, otherwise it is
// downloaded. The row is checked first because the list may have changed since the cell was
// filled.
void KibDocViewController::docCellClickedDownloadButtonAtIndexPath(platform::IndexPath path) {
    if (path.row < 0 || path.row >= static_cast<long>(attachments_.size())) return;
    downloadIndex_ = path;
    const auto& attachment = attachments_[static_cast<std::size_t>(path.row)];
    auto files = KibFileManager::sharedInstence();
    if (files->pathForFile(*attachment)) {
        // The whole list goes to the preview with the row as its start index, so both use the same
        // numbering.
        showAttachments(attachments_, static_cast<std::size_t>(path.row));
        return;
    }
    platform::WeakRef<KibDocViewController> weakSelf(this);
    files->downloadFile(
        attachment,
        [weakSelf](const std::string&) {
            if (auto self = weakSelf.lock()) self->downloaded();
        },
        [](const OrvRequestError&) {});
}

void KibDocViewController::downloaded() {
    if (auto label = analyticsLabelOf(topicRequestType_))
        platform::AnalyticsClient::shared().event(kDownloadEvent, *label);
    // The list may have been replaced by a shorter one while the file was coming in, so the
    // remembered row is checked again before it is reloaded.
    if (downloadIndex_ && downloadIndex_->row < static_cast<long>(attachments_.size()))
        docTable_->reloadRowsAtIndexPaths({*downloadIndex_}, platform::TableViewRowAnimation::None);
}

// Can return null when neither the drawer nor this page sits in a navigation controller; the
// caller then opens nothing.
platform::NavigationController* KibDocViewController::topicStack() {
    const auto& drawer = MenuManager::sharedInstence()->keptMenuController();
    if (drawer && drawer->centerViewController().get() == this && drawer->navigationController())
        return drawer->navigationController();
    return navigationController();
}

long KibDocViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(attachments_.size());
}

std::shared_ptr<platform::TableViewCell> KibDocViewController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<KibDocCell>(
        table.dequeueReusableCellWithIdentifier(KibDocCell::kIdentifier, path));
    if (!cell) return std::make_shared<platform::TableViewCell>();
    cell->setDelegate(platform::WeakRef<KibDocCellDelegate>(this));
    // at() throws on a row beyond the list, so attachments_ and the table's row count must agree;
    // topicsArrived reloads the table after each change.
    cell->setAttachment(attachments_.at(static_cast<std::size_t>(path.row)), path);
    return cell;
}

std::optional<double> KibDocViewController::tableView_heightForRowAtIndexPath(platform::TableView&,
                                                                              platform::IndexPath) {
    return KibDocCell::kHeight;
}

void KibDocViewController::tableView_didSelectRowAtIndexPath(platform::TableView&,
                                                             platform::IndexPath path) {
    if (path.row < 0 || path.row >= static_cast<long>(topics_.size())) return;
    downloadIndex_ = path;
    auto* stack = topicStack();
    if (!stack) return;
    const auto& topic = topics_[static_cast<std::size_t>(path.row)];
    // The topic page receives the topic as a dictionary, and this page as its listener.
    KibPageLinks links;
    links.listener = platform::sharedFrom<platform::Object>(static_cast<platform::Object*>(this));
    stack->pushViewController(KibPageRegistry::shared().pageWithClassName(
                                  kTopicPage, {{"topic", topic->dictionary()}}, links),
                              true);
}

void KibDocViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    docTable_->tableViewDidScroll(scrollView);
}

void KibDocViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
    docTable_->tableViewDidEndDragging(scrollView);
}

// Names the optional pulling callbacks this page implements; a new one has to be added here as
// well as overridden.
bool KibDocViewController::respondsTo(Operation operation) const {
    return operation == Operation::DidStartRefreshing || operation == Operation::DidStartLoading ||
           operation == Operation::RefreshingFinishedDate;
}

void KibDocViewController::pullingTableViewDidStartRefreshing(PullingRefreshTableView&) {
    fromTheFirstPage();
    updateClassList();
}

// Keeps the current page number, which the last successful reply already moved on, so the reply's
// rows are appended.
void KibDocViewController::pullingTableViewDidStartLoading(PullingRefreshTableView&) {
    updateClassList();
}

std::optional<double> KibDocViewController::pullingTableViewRefreshingFinishedDate() {
    return platform::RunLoop::main().now();
}
