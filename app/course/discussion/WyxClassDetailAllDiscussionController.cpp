/*
 * Fills a table with the comments of one online class, or of one task when a task is set, and
 * opens the pages reached from it. Each load runs in a chain: requestClassComments asks for a
 * page, didReceive merges the reply into comments_, requestCommentsPraiseCondition fetches the
 * praise marks, and cookTaskKeyValueDic adds task names and reloads the table. New rows therefore
 * appear only at the end of the chain, or when the praise request fails. The callbacks hold the
 * controller weakly, so a late answer does not keep a closed page alive.
 */
#include "app/course/discussion/WyxClassDetailAllDiscussionController.h"

#include "app/course/discussion/WyxClassDetailCreateCommentController.h"
#include "app/course/discussion/WyxClassDetailTaskDiscussionController.h"
#include "app/course/discussion/WyxClassDetailTaskDiscussionDetailController.h"
#include "app/course/discussion/WyxClassDetaillDiscussionContentCell.h"
#include "app/course/model/WyxRevClassComment.h"
#include "app/course/model/WyxRevClassComments.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/training/model/WyxRevClass.h"
#include "app/training/model/WyxRevTask.h"
#include "app/training/online/WyxOnlineRevNavigationController.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/StatusOverlay.h"

// The tap goes through the virtual rightBtnClicked, so a subclass can change what the button opens
// without building its own navigation bar.
void WyxClassDetailAllDiscussionController::initNav() {
    platform::WeakRef<WyxClassDetailAllDiscussionController> weakSelf(this);
    addCommentButton([weakSelf] {
        if (auto self = weakSelf.lock()) self->rightBtnClicked();
    });
    setLeftBarButtonBack();
}

void WyxClassDetailAllDiscussionController::initData() {
    comments_.clear();
}

void WyxClassDetailAllDiscussionController::initView() {
    platform::WeakRef<WyxClassDetailAllDiscussionController> weakSelf(this);
    buildList(kEstimatedRowHeight, [weakSelf] {
        if (auto self = weakSelf.lock()) self->requestClassComments();
    });
    // The cell class has to be registered under the same identifier that
    // tableView_cellForRowAtIndexPath dequeues with.
    tableView()->registerClass<WyxClassDetaillDiscussionContentCell>(
        WyxClassDetaillDiscussionContentCell::kIdentifier);
}

// The first request is posted instead of sent at once. The class and the task are read when it
// runs, so values set during that tenth of a second still count.
void WyxClassDetailAllDiscussionController::viewDidLoad() {
    WyxCommentListPage::viewDidLoad();
    platform::WeakRef<WyxClassDetailAllDiscussionController> weakSelf(this);
    platform::RunLoop::main().postAfter(kFirstRequestDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->requestClassComments();
    });
}

// A missing task and a task id without a text form both give "", which makes the request cover the
// whole class.
std::string WyxClassDetailAllDiscussionController::taskTag() const {
    return task_ ? platform::Json::text(task_->taskId()).value_or("") : "";
}

// Used for the first load and handed to buildList as the list's loader. The page number comes from
// pageToAsk, so the same call serves a fresh list and a further page.
void WyxClassDetailAllDiscussionController::requestClassComments() {
    platform::WeakRef<WyxClassDetailAllDiscussionController> weakSelf(this);
    keep(KibHTTPEngine::sharedEngine()->online_revise_requestClassCommentsWithClassId(
        onlineClass_ ? platform::Json::text(onlineClass_->class_id()) : std::nullopt, taskTag(),
        pageToAsk(),
        [weakSelf](const KibHTTPEngine::Payload& payload) {
            if (auto self = weakSelf.lock()) self->didReceive(payload);
        },
        [weakSelf](const OrvRequestError& error) {
            // A failure leaves comments_ as it was: the message is shown and the loading state
            // ended, and the rows already on screen stay.
            auto self = weakSelf.lock();
            if (!self) return;
            platform::StatusOverlay::showInfoWithStatus(error.message().value_or(""));
            self->endLoading();
        }));
}

void WyxClassDetailAllDiscussionController::didReceive(const KibHTTPEngine::Payload& payload) {
    const auto reply = takeReply(payload, comments_);
    if (!reply->content() || reply->content()->empty()) {
        showEmptyViewWithTitle(kEmpty);
    } else {
        removeEmptyView();
    }
    // The pull-down header stops here, before the praise marks arrive; from then on the status
    // overlay shows the wait.
    tableView()->mj_header()->endRefreshing();
    requestCommentsPraiseCondition();
}

void WyxClassDetailAllDiscussionController::requestCommentsPraiseCondition() {
    // With no comments there is nothing to ask about, yet the table still reloads so that rows of
    // an earlier load disappear.
    if (comments_.empty()) return tableView()->reloadData();
    platform::StatusOverlay::showWithStatus(kAskingPraise);
    platform::WeakRef<WyxClassDetailAllDiscussionController> weakSelf(this);
    askPraiseStates(
        comments_,
        [weakSelf](const Comments& marked) {
            auto self = weakSelf.lock();
            if (!self) return;
            platform::StatusOverlay::dismiss();
            // The marked list replaces comments_ before the names are filled in, because
            // cookTaskKeyValueDic writes to the comments held there and then reloads.
            self->comments_ = marked;
            self->cookTaskKeyValueDic();
        },
        [weakSelf](const OrvRequestError& error) {
            platform::StatusOverlay::showInfoWithStatus(error.message().value_or(""));
            // The new page is in; it shows without this request's marks.
            if (auto self = weakSelf.lock()) self->tableView()->reloadData();
        });
}

// Looks up each comment's tag, as text, in the map of task names. With an entry "7" → "Safety", a
// comment tagged "7" gets the name "Safety"; one whose tag is missing or not in the map keeps the
// tag name it had. Without a map only the reload happens. openTask later reads the name set here.
void WyxClassDetailAllDiscussionController::cookTaskKeyValueDic() {
    if (tasksKeyValueDic_) {
        for (const auto& comment : comments_) {
            const auto tag = platform::Json::text(comment->tag());
            if (!tag) continue;
            const auto found = tasksKeyValueDic_->find(*tag);
            if (found != tasksKeyValueDic_->end()) comment->setTagName(found->second);
        }
    }
    tableView()->reloadData();
}

// A comment on the class itself has type 0 and carries the class id as its tag, or "" when no
// class is set.
void WyxClassDetailAllDiscussionController::rightBtnClicked() {
    openEditor(0, onlineClass_ ? platform::Json::text(onlineClass_->class_id()).value_or("") : "");
}

// The editor is configured before it is presented, inside a navigation controller of its own. Its
// success callback ignores the comment handed back and refreshes the list, so the new entry comes
// from the server with the rest.
void WyxClassDetailAllDiscussionController::openEditor(long long type, const std::string& tag) {
    auto editor = platform::make<WyxClassDetailCreateCommentController>();
    editor->setOnlineClass(onlineClass_);
    editor->setCommentType(type);
    editor->setTag(tag);
    platform::WeakRef<WyxClassDetailAllDiscussionController> weakSelf(this);
    editor->setCreateSuccess(
        [weakSelf](bool, long long, const std::shared_ptr<WyxRevClassComment>&) {
            if (auto self = weakSelf.lock()) self->refresh();
        });
    presentViewController(platform::make<WyxOnlineRevNavigationController>(editor), true, nullptr);
}

// A comment knows its task only by tag and tag name, so a small task object is built from those
// two for the next page. Nothing opens when this page is not in a navigation stack.
void WyxClassDetailAllDiscussionController::openTask(
    const std::shared_ptr<WyxRevClassComment>& comment) {
    auto task = std::make_shared<WyxRevTask>();
    task->setTaskId(comment->tag());
    task->setName(comment->tagName());
    auto page = platform::make<WyxClassDetailTaskDiscussionController>();
    page->setOnlineClass(onlineClass_);
    page->setTask(task);
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}

// Empty by default. An override runs after setComment, so it can adjust what the comment put into
// the cell, but before the task tap handler is set, so a handler it installs would be replaced.
void WyxClassDetailAllDiscussionController::configureCell(WyxClassDetaillDiscussionContentCell&) {}

long WyxClassDetailAllDiscussionController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                            long) {
    // Rows and comments_ match one to one, which lets the other table methods use path.row
    // directly as the index.
    return static_cast<long>(comments_.size());
}

std::shared_ptr<platform::TableViewCell>
WyxClassDetailAllDiscussionController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                       platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxClassDetaillDiscussionContentCell>(
        table.dequeueReusableCellWithIdentifier(WyxClassDetaillDiscussionContentCell::kIdentifier,
                                                path));
    cell->setComment(comments_.at(static_cast<std::size_t>(path.row)));
    configureCell(*cell);
    // Set on every pass because cells are reused. The reference is weak since the page holds the
    // table and the table its cells; a strong one would close a cycle.
    platform::WeakRef<WyxClassDetailAllDiscussionController> weakSelf(this);
    cell->setTaskTapped([weakSelf](const std::shared_ptr<WyxRevClassComment>& comment) {
        if (auto self = weakSelf.lock()) self->openTask(comment);
    });
    return cell;
}

// The detail page gets the comment together with its index path, and hands a path back when the
// row has to be redrawn.
void WyxClassDetailAllDiscussionController::tableView_didSelectRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    auto detail = platform::make<WyxClassDetailTaskDiscussionDetailController>();
    detail->setOnlineClass(onlineClass_);
    detail->setIndexPath(path);
    detail->setComment(comments_.at(static_cast<std::size_t>(path.row)));
    platform::WeakRef<WyxClassDetailAllDiscussionController> weakSelf(this);
    detail->setShouldUpdateRow([weakSelf](platform::IndexPath row) {
        auto self = weakSelf.lock();
        // The list may have been reloaded with fewer comments while the detail page was open. Row
        // 25 of a list now 20 long is ignored instead of being passed to the table.
        if (!self || row.row >= static_cast<long>(self->comments_.size())) return;
        self->tableView()->reloadRowsAtIndexPaths({row},
                                                  platform::TableViewRowAnimation::Automatic);
    });
    if (auto* navigation = navigationController()) navigation->pushViewController(detail, true);
}
