/*
 * Shows a comment in section 0 and its replies in section 1. A refresh leads to requestSubComment;
 * didReceive then puts the page of replies into the comment and asks for their praise states,
 * after which finishLoading redraws. The table reads the replies straight from comment_, so there
 * is no second list to keep in step. The comment has to be set before the page loads, because
 * without one nothing is requested and both sections are empty.
 */
#include "app/course/discussion/WyxClassDetailTaskDiscussionDetailController.h"

#include "app/course/discussion/WyxClassDetailCreateSubCOmmentController.h"
#include "app/course/discussion/WyxClassDetailDiscussionSubCommentCell.h"
#include "app/course/discussion/WyxClassDetaillDiscussionContentCell.h"
#include "app/course/model/WyxRevClassComment.h"
#include "app/course/model/WyxRevClassComments.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/session/extensions/UIViewController_Extension.h"
#include "app/training/online/WyxOnlineRevNavigationController.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/StatusOverlay.h"

void WyxClassDetailTaskDiscussionDetailController::initNav() {
    // The page holds the button that keeps this block, so the block must not hold the page
    // strongly in return.
    platform::WeakRef<WyxClassDetailTaskDiscussionDetailController> weakSelf(this);
    addCommentButton([weakSelf] {
        if (auto self = weakSelf.lock()) self->rightBtnClicked();
    });
}

void WyxClassDetailTaskDiscussionDetailController::initView() {
    platform::WeakRef<WyxClassDetailTaskDiscussionDetailController> weakSelf(this);
    buildList(kEstimatedRowHeight, [weakSelf] {
        if (auto self = weakSelf.lock()) self->requestSubComment();
    });
    tableView()->registerClass<WyxClassDetaillDiscussionContentCell>(
        WyxClassDetaillDiscussionContentCell::kIdentifier);
    tableView()->registerClass<WyxClassDetailDiscussionSubCommentCell>(
        WyxClassDetailDiscussionSubCommentCell::kIdentifier);
}

void WyxClassDetailTaskDiscussionDetailController::viewDidLoad() {
    WyxCommentListPage::viewDidLoad();
    // The first request is this pull-down, once the page is on screen with its comment.
    refresh();
}

void WyxClassDetailTaskDiscussionDetailController::viewWillDisappear(bool animated) {
    WyxCommentListPage::viewWillDisappear(animated);
    // A page shown on top of this one can also make it disappear. Requests are dropped and the
    // opener's row redrawn only when the user really leaves.
    if (!UIViewController_Extension::willBePopped(*this)) return;
    cancelRequests();
    // Both parts are optional: an opener without a row to redraw sets neither.
    if (shouldUpdateRow_ && indexPath_) shouldUpdateRow_(*indexPath_);
}

void WyxClassDetailTaskDiscussionDetailController::requestSubComment() {
    // The loading state has to be ended here as well, or a pull-down without a comment would never
    // finish.
    if (!comment_) return endLoading();
    platform::StatusOverlay::showWithStatus(kLoading);
    platform::WeakRef<WyxClassDetailTaskDiscussionDetailController> weakSelf(this);
    keep(KibHTTPEngine::sharedEngine()->online_revise_requestClassSubCommentsWithCommentId(
        platform::Json::text(comment_->id()), pageToAsk(),
        [weakSelf](const KibHTTPEngine::Payload& payload) {
            if (auto self = weakSelf.lock()) self->didReceive(payload);
        },
        [weakSelf](const OrvRequestError&) {
            auto self = weakSelf.lock();
            if (!self) return;
            // The praise states are not asked for after a failure, so this path ends the loading
            // itself.
            platform::StatusOverlay::showInfoWithStatus(kFailed);
            self->endLoading();
        }));
}

void WyxClassDetailTaskDiscussionDetailController::didReceive(
    const KibHTTPEngine::Payload& payload) {
    // A copy, which takeReply works on and setSubComments writes back. comment_ is not tested here
    // because requestSubComment sends nothing without one.
    auto replies = comment_->subComments();
    takeReply(payload, replies);
    comment_->setSubComments(replies);
    // The comment's own cell in section 0 shows this number on its reply button, so it is set
    // before the table is redrawn.
    comment_->setSubCommentNum(static_cast<long long>(replies.size()));
    requestSubCommentsPraiseCondition(replies);
}

void WyxClassDetailTaskDiscussionDetailController::requestSubCommentsPraiseCondition(
    const Comments& replies) {
    // There is nothing to ask about, but the overlay and the spinner still have to go.
    if (replies.empty()) return finishLoading();
    platform::WeakRef<WyxClassDetailTaskDiscussionDetailController> weakSelf(this);
    askPraiseStates(
        replies,
        [weakSelf](const Comments&) {
            if (auto self = weakSelf.lock()) self->finishLoading();
        },
        [weakSelf](const OrvRequestError& error) {
            // finishLoading is not called on this path: its dismiss would take the message down at
            // once. The other two of its steps are repeated below.
            platform::StatusOverlay::showInfoWithStatus(error.message().value_or(""));
            // The replies are in; they show without this request's marks.
            if (auto self = weakSelf.lock()) {
                self->tableView()->reloadData();
                self->tableView()->mj_header()->endRefreshing();
            }
        });
}

void WyxClassDetailTaskDiscussionDetailController::finishLoading() {
    platform::StatusOverlay::dismiss();
    tableView()->reloadData();
    tableView()->mj_header()->endRefreshing();
}

void WyxClassDetailTaskDiscussionDetailController::rightBtnClicked() {
    if (!comment_) return;
    auto editor = platform::make<WyxClassDetailCreateSubCOmmentController>();
    editor->setComment(comment_);
    editor->setOnlineClass(onlineClass_);
    editor->setCommentType(1);
    // These two tie the new reply to this comment and give it the same tag. A missing id or tag is
    // passed as an empty string.
    editor->setParentId(platform::Json::text(comment_->id()).value_or(""));
    editor->setTag(platform::Json::text(comment_->tag()).value_or(""));
    platform::WeakRef<WyxClassDetailTaskDiscussionDetailController> weakSelf(this);
    editor->setCreateSuccess(
        [weakSelf](bool, long long, const std::shared_ptr<WyxRevClassComment>&) {
            // The new reply handed to this callback is not inserted; the list is loaded afresh
            // instead.
            if (auto self = weakSelf.lock()) self->refresh();
        });
    // The editor gets a navigation controller of its own, since it is presented over this page and
    // not pushed.
    presentViewController(platform::make<WyxOnlineRevNavigationController>(editor), true, nullptr);
}

long WyxClassDetailTaskDiscussionDetailController::tableView_numberOfRowsInSection(
    platform::TableView&, long section) {
    // Without a comment both sections have no rows, which is what lets the cell callback use
    // comment_ untested.
    if (section == 0) return comment_ ? 1 : 0;
    return comment_ ? static_cast<long>(comment_->subComments().size()) : 0;
}

std::shared_ptr<platform::TableViewCell>
WyxClassDetailTaskDiscussionDetailController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    if (path.section == 0) {
        auto cell = std::dynamic_pointer_cast<WyxClassDetaillDiscussionContentCell>(
            table.dequeueReusableCellWithIdentifier(
                WyxClassDetaillDiscussionContentCell::kIdentifier, path));
        cell->setComment(comment_);
        // Has to follow setComment, which decides anew whether the label shows and could bring it
        // back.
        cell->hideTaskLabel();
        cell->changeArrowDirection();
        // White sets the comment apart from the grey replies below it.
        cell->contentView()->setBackgroundColor(platform::Color::whiteColor());
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<WyxClassDetailDiscussionSubCommentCell>(
        table.dequeueReusableCellWithIdentifier(WyxClassDetailDiscussionSubCommentCell::kIdentifier,
                                                path));
    // The row count comes from this same list, so the index fits as long as the table was reloaded
    // after the list changed.
    cell->setComment(comment_->subComments().at(static_cast<std::size_t>(path.row)));
    return cell;
}
