/*
 * Lists a class's tasks in a table and opens comment pages from it. requestClassDetail runs on
 * appearance and on pull-down; its reply replaces classDetail_, which the row callbacks read, and
 * reloads the table. taskCount gives 0 until a detail with tasks has arrived, so the callbacks
 * that index the tasks directly rely on being asked only for rows counted there. Touching a task
 * row pushes the page of that task, while the bar button pushes the page of the whole class with a
 * map from task id to name.
 */
#include "app/course/discussion/WyxClassDetailDiscussionController.h"

#include "app/course/discussion/WyxClassDetailAllDiscussionController.h"
#include "app/course/discussion/WyxClassDetailDiscussionHeaderCell.h"
#include "app/course/discussion/WyxClassDetailTaskDiscussionController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/training/model/WyxRevClass.h"
#include "app/training/model/WyxRevClassDetail.h"
#include "app/training/model/WyxRevTask.h"
#include "platform/foundation/Json.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshNormalHeader.h"
#include "platform/ui/TableView.h"

namespace {

// The two task types that get a visible row. rowHeight and the cell callback both test for them,
// so a new type has to be added in both places.
constexpr long long kHeaderType = 1;
constexpr long long kTaskType = 2;

}  // namespace

WyxClassDetailDiscussionController::WyxClassDetailDiscussionController() = default;

WyxClassDetailDiscussionController::~WyxClassDetailDiscussionController() {
    // The request's callbacks hold the page weakly, so a late reply would find nothing to update.
    if (detailRequest_) detailRequest_->cancel();
}

void WyxClassDetailDiscussionController::initNav() {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setTitle(kAllComments, platform::control_state::Normal);
    button->titleLabel()->setFont(platform::Font::systemFontOfSize(13));
    // The size comes from the title and the font, so both are set before this.
    button->sizeToFit();
    button->addTarget(this, &WyxClassDetailDiscussionController::rightBtnClicked,
                      platform::control_events::TouchUpInside);
    navigationItem().setRightBarButtonItem(platform::BarButtonItem::withCustomView(button));
}

void WyxClassDetailDiscussionController::initView() {
    tableView_ = std::make_shared<platform::TableView>(view()->bounds());
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(platform::Color::colorWithRed(0.925, 0.925, 0.945));
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    tableView_->setTableFooterView(std::make_shared<platform::View>());
    tableView_->registerClass<WyxClassDetailDiscussionHeaderCell>(
        WyxClassDetailDiscussionHeaderCell::kIdentifier);
    tableView_->registerClass<WyxClassDetailDiscussionCell>(
        WyxClassDetailDiscussionCell::kIdentifier);
    // The page owns the table, so the table gets only weak references back; strong ones would keep
    // both alive for good.
    tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(
        static_cast<platform::TableViewDataSource*>(this)));
    tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(
        static_cast<platform::TableViewDelegate*>(this)));
    // The header belongs to the table and the table to this page, so a strong capture in the block
    // would close a cycle.
    platform::WeakRef<WyxClassDetailDiscussionController> weakSelf(this);
    tableView_->setMj_header(platform::RefreshNormalHeader::headerWithRefreshingBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->requestClassDetail();
    }));
    view()->addSubview(tableView_);
}

void WyxClassDetailDiscussionController::setOnlineClass(std::shared_ptr<WyxRevClass> onlineClass) {
    // The argument is moved away here, so the title below is read from the stored class. A null
    // class leaves the old title standing.
    WyxClassDetailBaseController::setOnlineClass(std::move(onlineClass));
    if (this->onlineClass())
        navigationItem().setTitle(
            platform::Json::text(this->onlineClass()->class_name()).value_or(""));
}

void WyxClassDetailDiscussionController::viewDidAppear(bool animated) {
    WyxClassDetailBaseController::viewDidAppear(animated);
    requestClassDetail();
}

void WyxClassDetailDiscussionController::viewDidDisappear(bool animated) {
    WyxClassDetailBaseController::viewDidDisappear(animated);
    // Nothing is lost by stopping here, as viewDidAppear asks again on return.
    if (detailRequest_) detailRequest_->cancel();
}

void WyxClassDetailDiscussionController::requestClassDetail() {
    // There are no ids to ask with, but a pull-down may have started the spinner, which has to be
    // stopped on this path too. The table must exist by now, so initView comes first.
    if (!onlineClass()) return tableView_->mj_header()->endRefreshing();
    // A new request takes the place of a running one, for instance when the user pulls down before
    // the first reply is in.
    if (detailRequest_) detailRequest_->cancel();
    platform::WeakRef<WyxClassDetailDiscussionController> weakSelf(this);
    detailRequest_ = KibHTTPEngine::sharedEngine()->online_revise_requestClassDetailWithClassId(
        platform::Json::text(onlineClass()->class_id()),
        platform::Json::text(onlineClass()->period_id()), false,
        [weakSelf](const std::shared_ptr<WyxRevClassDetail>& detail) {
            auto self = weakSelf.lock();
            if (!self) return;
            // The rows are read from classDetail_, so it is replaced before the reload.
            self->classDetail_ = detail;
            self->tableView_->reloadData();
            self->tableView_->mj_header()->endRefreshing();
        },
        [weakSelf](const OrvRequestError& error) {
            // classDetail_ is not touched on this path; the inherited handler gets the table
            // together with the error.
            if (auto self = weakSelf.lock()) self->handleRequestError(error, self->tableView_);
        });
}

std::map<std::string, std::string> WyxClassDetailDiscussionController::taskNames(
    const WyxRevClassDetail& detail) {
    std::map<std::string, std::string> names;
    if (!detail.tasks()) return names;
    for (const auto& task : *detail.tasks()) {
        if (!task || task->type() != kTaskType) continue;
        const auto id = platform::Json::text(task->taskId());
        // A task without an id is left out, and one without a name maps to an empty string. A
        // header "A", then tasks with id 7 named "B" and "C", give the single entry 7 to "C".
        if (id) names[*id] = platform::Json::text(task->name()).value_or("");
    }
    return names;
}

double WyxClassDetailDiscussionController::rowHeight(long long taskType) {
    if (taskType == kHeaderType) return WyxClassDetailDiscussionHeaderCell::kHeight;
    if (taskType == kTaskType) return WyxClassDetailDiscussionCell::kHeight;
    return 0;
}

void WyxClassDetailDiscussionController::rightBtnClicked() {
    // Passing this check also proves classDetail_ non-null, which the dereference below needs.
    // Headers count as well, so a list of headers alone still opens the page, with an empty map.
    if (taskCount() == 0) return;
    auto page = platform::make<WyxClassDetailAllDiscussionController>();
    page->setTasksKeyValueDic(taskNames(*classDetail_));
    page->setOnlineClass(onlineClass());
    page->navigationItem().setTitle(navigationItem().title());
    pushViewController(page, true);
}

std::size_t WyxClassDetailDiscussionController::taskCount() const {
    // Either pointer can be null: before the first reply, or when the detail has no tasks. Both
    // tests guard the size() call.
    return classDetail_ && classDetail_->tasks() ? classDetail_->tasks()->size() : 0;
}

long WyxClassDetailDiscussionController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                         long) {
    return static_cast<long>(taskCount());
}

std::shared_ptr<platform::TableViewCell>
WyxClassDetailDiscussionController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                    platform::IndexPath path) {
    // The row is within range as long as the table was reloaded after the last change of
    // classDetail_; at() throws otherwise.
    const auto& task = classDetail_->tasks()->at(static_cast<std::size_t>(path.row));
    if (task && (task->type() == kHeaderType || task->type() == kTaskType)) {
        // The header cell derives from the task cell, so one cast and one setTask serve both
        // identifiers.
        auto cell = std::dynamic_pointer_cast<WyxClassDetailDiscussionCell>(
            table.dequeueReusableCellWithIdentifier(
                task->type() == kHeaderType ? WyxClassDetailDiscussionHeaderCell::kIdentifier
                                            : WyxClassDetailDiscussionCell::kIdentifier,
                path));
        cell->setTask(task);
        return cell;
    }
    // A kind of row this list does not know: an empty row of no height.
    return std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, "");
}

std::optional<double> WyxClassDetailDiscussionController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    const auto& task = classDetail_->tasks()->at(static_cast<std::size_t>(path.row));
    // A null task counts as type 0 and gets height 0, which fits the empty cell made for it above.
    return rowHeight(task ? task->type() : 0);
}

void WyxClassDetailDiscussionController::tableView_didSelectRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    // Clears the highlight at once, so the row is not still marked when the user comes back.
    table.deselectRowAtIndexPath(path, true);
    const auto& task = classDetail_->tasks()->at(static_cast<std::size_t>(path.row));
    if (!task || task->type() == kHeaderType) return;
    auto page = platform::make<WyxClassDetailTaskDiscussionController>();
    page->setTask(task);
    page->setOnlineClass(onlineClass());
    pushViewController(page, true);
}
