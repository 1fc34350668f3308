/*
 * Fills the course table from detailCourses_ or comments_, as selectCondition_ says, under an
 * introduction shown in both modes. Comments arrive in two steps: requestCourseComments brings a
 * page to takeComments, then their praise marks are asked for, and the table is redrawn when that
 * request ends. page_ carries the next page to ask for between requests, and hasFirstReqComments_
 * tells a fresh list from a continued one. Row actions find their comment by index path through
 * commentAt, and changes to replies redraw one row through showRow. Callbacks hold the controller
 * weakly, so a late answer finds nothing to change once it is gone.
 */
#include "app/course/table/WyxRevCourseTableViewController.h"

#include <algorithm>

#include "app/course/comments/WyxCourseCommentCell.h"
#include "app/course/comments/WyxRevCourseCreateCommentController.h"
#include "app/course/model/KibCourseDetail.h"
#include "app/course/model/WyxRevClassComment.h"
#include "app/course/model/WyxRevClassComments.h"
#include "app/course/table/WyxCommentLoadMoreCell.h"
#include "app/course/table/WyxCreateCommentCell.h"
#include "app/course/table/WyxRevCourseContentHeaderView.h"
#include "app/course/table/WyxRevCourseFuncHeaderView.h"
#include "app/course/table/WyxRevCourseToCCell.h"
#include "app/course/table/WyxRevIntroduceCell.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/session/extensions/UITableView_Category.h"
#include "app/training/model/WyxRevClassDetail.h"
#include "app/training/model/WyxRevTask.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TemplateCellHeightCalculator.h"

namespace {

// Pages count from 0, so both page objects start at the first one.
std::shared_ptr<KibPage> pageOf(long long size) {
    auto page = std::make_shared<KibPage>();
    page->setCurrent_page(0);
    page->setPage_size(size);
    return page;
}

// The page's fields are JSON values; one that holds no integer counts as 0, so a total that cannot
// be read compares as having nothing more to load.
long long numberIn(const nlohmann::json& value) {
    return platform::Json::integer(value).value_or(0);
}

void revCourseTablePageShowError(const OrvRequestError& error) {
    platform::StatusOverlay::showInfoWithStatus(error.message().value_or(""));
}

}  // namespace

WyxRevCourseTableViewController::WyxRevCourseTableViewController()
    : page_(pageOf(kPageSize)), subCommentsPage_(pageOf(kRepliesPageSize)) {}

WyxRevCourseTableViewController::~WyxRevCourseTableViewController() {
    // Requests still kept are cancelled with the page; the weak references in their callbacks
    // cover an answer that comes regardless.
    for (const auto& request : requests_) request->cancel();
}

void WyxRevCourseTableViewController::initView() {
    tableView_ =
        std::make_shared<platform::TableView>(view()->bounds(), platform::TableViewStyle::Grouped);
    // The table gets weak references because the controller owns it; the casts pick the base
    // interface that the call expects.
    tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(
        static_cast<platform::TableViewDataSource*>(this)));
    tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(
        static_cast<platform::TableViewDelegate*>(this)));
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(platform::Color::colorWithWhite(0.922));
    tableView_->setTableFooterView(std::make_shared<platform::View>());
    tableView_->setEstimatedRowHeight(44);
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->registerClass<WyxRevIntroduceCell>(WyxRevIntroduceCell::kIdentifier);
    tableView_->registerClass<WyxCourseCommentCell>(WyxCourseCommentCell::kIdentifier);
    for (const char* nib : {WyxRevCourseToCCell::kClassName, WyxCreateCommentCell::kClassName,
                            WyxCommentLoadMoreCell::kClassName}) {
        UITableView_Category::registerNib(*tableView_, nib);
    }
    heights_ = std::make_unique<platform::TemplateCellHeightCalculator>(*tableView_);
    // The switch sits above the table; its choice goes through the page, which it follows.
    funcHeaderView_ = WyxRevCourseFuncHeaderView::viewFromXIB();
    if (funcHeaderView_) {
        // The controller holds the header and the header holds this callback, so a strong capture
        // would keep both alive for good.
        platform::WeakRef<WyxRevCourseTableViewController> weakSelf(this);
        funcHeaderView_->setChangeCondition([weakSelf](long index) {
            if (auto self = weakSelf.lock()) self->changeCondition(index);
        });
        // The mode may have been set before the view existed, when setSelectCondition had no
        // header to tell.
        funcHeaderView_->setSelectIndex(selectCondition_);
        tableView_->setTableHeaderView(funcHeaderView_);
    }
    view()->addSubview(tableView_);
}

void WyxRevCourseTableViewController::setClassDetail(std::shared_ptr<WyxRevClassDetail> detail) {
    classDetail_ = std::move(detail);
    if (tableView_) tableView_->reloadData();
}

void WyxRevCourseTableViewController::setDetailCourses(
    std::vector<std::shared_ptr<KibCourseDetail>> courses) {
    detailCourses_ = std::move(courses);
    if (tableView_) tableView_->reloadData();
    // A new list starts at its first chapter whatever was chosen before. With an empty list 0 is
    // stored and the owner is not called.
    setSelectIndex(0);
}

void WyxRevCourseTableViewController::setSelectIndex(std::uint64_t index) {
    // The index is stored even when it lies outside the list, but the owner is told only when it
    // names a chapter. Nothing is reloaded here, so moving the mark in the table is up to the
    // caller.
    selectIndex_ = index;
    if (courseSelectBlock_ && index < detailCourses_.size())
        courseSelectBlock_(index, detailCourses_[index]);
}

// Switches at once with whatever comments_ holds and asks for nothing; changeCondition is the path
// that loads the first page.
void WyxRevCourseTableViewController::setSelectCondition(unsigned condition) {
    selectCondition_ = condition;
    if (funcHeaderView_) funcHeaderView_->setSelectIndex(condition);
    if (tableView_) tableView_->reloadData();
}

void WyxRevCourseTableViewController::changeCondition(long index) {
    if (index == kChapterMode) return setSelectCondition(kChapterMode);
    if (index != kCommentMode) return;
    // Once a first page has come, later switches show the kept list without a new request.
    if (hasFirstReqComments_) return setSelectCondition(kCommentMode);
    // The first page's answer switches to the comments; one question at a time.
    if (!commentsReq_ || commentsReq_->isFinished()) requestCourseComments();
}

std::string WyxRevCourseTableViewController::classId() const {
    // A missing detail and an id without a text form both read as empty text.
    return classDetail_ ? platform::Json::text(classDetail_->classId()).value_or("") : "";
}

std::string WyxRevCourseTableViewController::taskId() const {
    return task_ ? platform::Json::text(task_->taskId()).value_or("") : "";
}

void WyxRevCourseTableViewController::keep(OrvHTTPEngine::Request request) {
    if (!request) return;
    // Finished requests are dropped whenever a new one is kept, so the list does not grow with the
    // number of requests ever sent.
    std::erase_if(requests_, [](const OrvHTTPEngine::Request& kept) { return kept->isFinished(); });
    requests_.push_back(std::move(request));
}

// Comments.

void WyxRevCourseTableViewController::requestCourseComments() {
    platform::StatusOverlay::showWithStatus(kLoadingComments);
    // The load-more row turns to Loading only when a list is being continued. A tap on it is then
    // refused, since didSelectRow asks for the LoadMore status.
    if (hasFirstReqComments_ && loadMoreCell_)
        loadMoreCell_->setLoadStatus(WyxCommentLoadMoreCell::Loading);
    platform::WeakRef<WyxRevCourseTableViewController> weakSelf(this);
    // page_ names the page to fetch: 0 at first and after a reset, later the one that takeComments
    // stored.
    commentsReq_ = KibHTTPEngine::sharedEngine()->online_revise_requestClassCommentsWithClassId(
        classId(), taskId(), page_,
        [weakSelf](const KibHTTPEngine::Payload& payload) {
            if (auto self = weakSelf.lock()) self->takeComments(payload ? &*payload : nullptr);
        },
        [weakSelf](const OrvRequestError& error) {
            // page_ is left untouched on failure, so the next try asks for the same page; the mode
            // does not change either.
            revCourseTablePageShowError(error);
            if (auto self = weakSelf.lock()) self->freeLoadMore();
        });
    keep(commentsReq_);
}

void WyxRevCourseTableViewController::takeComments(const nlohmann::json* payload) {
    platform::StatusOverlay::dismiss();
    // The flag is down for a first page and after a new top-level comment, so the old comments are
    // replaced; while it is up, the page is appended.
    if (!hasFirstReqComments_) comments_.clear();
    // A reply that is no object reads as an empty page, all counts 0.
    auto reply = makeModel<WyxRevClassComments>(payload ? *payload : nlohmann::json());
    // numbers() is the index of the page just received, counted from 0. With 3 pages, the answer
    // for page 0 stores 1, and 1 < 3 offers more; the answer for page 2 stores 3, and 3 < 3 ends
    // the loading.
    const long long next = reply->numbers() + 1;
    page_->setCurrent_page(next);
    page_->setTotal_page(reply->totalPages());
    if (reply->content()) {
        for (const auto& comment : *reply->content()) {
            // Null entries are left out: the height method takes a null from commentAt for the
            // load-more row.
            if (comment) comments_.push_back(comment);
        }
    }
    // Setting the mode directly spares the reload in setSelectCondition; the redraw comes from the
    // praise step at the end.
    selectCondition_ = kCommentMode;
    if (funcHeaderView_) {
        funcHeaderView_->setSelectIndex(kCommentMode);
        funcHeaderView_->setCommentNum(reply->totalElements());
    }
    totalCommentNum_ = reply->totalElements();
    freeLoadMore();
    // Must be set before the call below: with an empty list it reloads the section at once, and
    // loadMoreStatus answers NoComments only while the flag is up.
    hasFirstReqComments_ = true;
    requestCommentsPraiseCondition();
}

unsigned WyxRevCourseTableViewController::loadMoreStatus() const {
    if (comments_.empty() && hasFirstReqComments_) return WyxCommentLoadMoreCell::NoComments;
    return numberIn(page_->current_page()) < numberIn(page_->total_page())
               ? WyxCommentLoadMoreCell::LoadMore
               : WyxCommentLoadMoreCell::NoMore;
}

// Ends the loading state of the cell after an answer or a failure. It weighs the page numbers
// alone; NoComments comes from loadMoreStatus when the row is next built.
void WyxRevCourseTableViewController::freeLoadMore() {
    if (!loadMoreCell_) return;
    loadMoreCell_->setIsLoading(false);
    loadMoreCell_->setLoadStatus(numberIn(page_->current_page()) < numberIn(page_->total_page())
                                     ? WyxCommentLoadMoreCell::LoadMore
                                     : WyxCommentLoadMoreCell::NoMore);
}

void WyxRevCourseTableViewController::requestCommentsPraiseCondition() {
    if (!tableView_) return;
    // Without comments there are no marks to ask for, so the section is reloaded at once, down to
    // its two fixed rows. The cached heights belong to the old rows and go first.
    if (comments_.empty()) {
        heights_->invalidateAllHeights();
        return tableView_->reloadSections({1}, platform::TableViewRowAnimation::Automatic);
    }
    platform::StatusOverlay::showWithStatus(kLoadingPraise);
    platform::WeakRef<WyxRevCourseTableViewController> weakSelf(this);
    keep(KibHTTPEngine::sharedEngine()->online_revise_requestPraiseConditionWithComments(
        comments_, WyxCommentPraising::kPraiseType,
        [weakSelf](const Comments& marked) {
            auto self = weakSelf.lock();
            if (!self) return;
            platform::StatusOverlay::dismiss();
            // The marked list replaces the whole of comments_, which is why the request carries
            // the full list, earlier pages included, and not just the page that came last.
            self->comments_ = marked;
            self->tableView_->reloadData();
        },
        [weakSelf](const OrvRequestError& error) {
            revCourseTablePageShowError(error);
            // A failed praise request must still redraw the table, since takeComments has left the
            // new comments undrawn.
            if (auto self = weakSelf.lock()) self->tableView_->reloadData();
        }));
}

// Praise.

void WyxRevCourseTableViewController::praiseComment(
    const std::shared_ptr<WyxRevClassComment>& comment, platform::IndexPath) {
    praise(comment, true);
}

void WyxRevCourseTableViewController::depraiseComment(
    const std::shared_ptr<WyxRevClassComment>& comment, platform::IndexPath) {
    praise(comment, false);
}

void WyxRevCourseTableViewController::praise(const std::shared_ptr<WyxRevClassComment>& comment,
                                             bool praise) {
    // A second tap while the comment's request runs sends nothing.
    platform::WeakRef<WyxRevCourseTableViewController> weakSelf(this);
    praising_.send(
        comment, praise,
        [weakSelf] {
            // The whole table is reloaded because the row of the tap is not passed on, and the
            // comment may stand elsewhere by now.
            if (auto self = weakSelf.lock()) self->tableView_->reloadData();
        },
        &revCourseTablePageShowError);
}

// Replies.

void WyxRevCourseTableViewController::requestClassSubCommentsWithParentComment(
    const std::shared_ptr<WyxRevClassComment>& comment, platform::IndexPath path) {
    if (!comment) return;
    // Replies loaded earlier are shown from the comment itself, without a request.
    if (!comment->subComments().empty()) {
        comment->setIsUnfold(true);
        return showRow(path, true, true);
    }
    platform::StatusOverlay::showWithStatus(kLoadingReplies);
    platform::WeakRef<WyxRevCourseTableViewController> weakSelf(this);
    keep(KibHTTPEngine::sharedEngine()->online_revise_requestClassSubCommentsWithCommentId(
        platform::Json::text(comment->id()), subCommentsPage_,
        [weakSelf, comment, path](const KibHTTPEngine::Payload& payload) {
            auto self = weakSelf.lock();
            if (!self) return;
            // The comment itself is captured, so the replies reach the right one even if the list
            // has changed meanwhile. The path merely says where to redraw, and showRow checks it
            // again.
            auto replies = makeModel<WyxRevClassComments>(payload ? *payload : nlohmann::json());
            // An empty answer leaves the comment's replies as they are, yet the comment still
            // becomes unfolded below.
            if (replies->content() && !replies->content()->empty())
                comment->setSubComments(*replies->content());
            comment->setIsUnfold(true);
            self->requestSubCommentsPraiseCondition(comment->subComments(), path);
        },
        [](const OrvRequestError&) {
            platform::StatusOverlay::showInfoWithStatus(kRepliesFailed);
        }));
}

void WyxRevCourseTableViewController::requestSubCommentsPraiseCondition(const Comments& replies,
                                                                        platform::IndexPath path) {
    // No praise request follows here, so there is no later callback to close the overlay.
    if (replies.empty()) {
        platform::StatusOverlay::dismiss();
        return showRow(path, true, true);
    }
    platform::WeakRef<WyxRevCourseTableViewController> weakSelf(this);
    keep(KibHTTPEngine::sharedEngine()->online_revise_requestPraiseConditionWithComments(
        replies, WyxCommentPraising::kPraiseType,
        [weakSelf, path](const Comments&) {
            platform::StatusOverlay::dismiss();
            if (auto self = weakSelf.lock()) self->showRow(path, true, true);
        },
        &revCourseTablePageShowError));
}

void WyxRevCourseTableViewController::foldReplies(platform::IndexPath path) {
    auto comment = commentAt(path);
    // A count of 0 means nothing to unfold. A folded comment goes to the loading method, which
    // unfolds it once the replies are at hand.
    if (!comment || comment->subCommentNum() <= 0) return;
    if (!comment->isUnfold()) return requestClassSubCommentsWithParentComment(comment, path);
    // Folding keeps the loaded replies, so the next unfold needs no request.
    comment->setIsUnfold(false);
    showRow(path, true, true);
}

void WyxRevCourseTableViewController::showRow(platform::IndexPath path, bool fade, bool atTop) {
    // A late answer may find the table in chapter mode or the list shorter. Comment rows run from
    // 1 to comments_.size(), so with 5 comments a path at row 6, the load-more row, is dropped.
    if (!tableView_ || selectCondition_ != kCommentMode || path.section != 1 || path.row < 1 ||
        path.row > static_cast<long>(comments_.size()))
        return;
    // The row's height changes with its replies: measure it again.
    heights_->invalidateAllHeights();
    tableView_->reloadRowsAtIndexPaths({path}, fade ? platform::TableViewRowAnimation::Fade
                                                    : platform::TableViewRowAnimation::None);
    tableView_->scrollToRowAtIndexPath(
        path,
        atTop ? platform::TableViewScrollPosition::Top : platform::TableViewScrollPosition::Bottom,
        true);
}

// The editor.

void WyxRevCourseTableViewController::openEditor(
    const std::shared_ptr<WyxRevClassComment>& parent) {
    auto editor = platform::make<WyxRevCourseCreateCommentController>();
    editor->setClassId(classId());
    editor->setTag(taskId());
    // With no parent the editor writes a comment of its own standing; with one, the id makes it a
    // reply.
    if (parent) editor->setParentId(platform::Json::text(parent->id()).value_or(""));
    platform::WeakRef<WyxRevCourseTableViewController> weakSelf(this);
    editor->setCreateSuccess([weakSelf, parent](bool isReply, long long,
                                                const std::shared_ptr<WyxRevClassComment>& added) {
        auto self = weakSelf.lock();
        if (!self) return;
        if (!parent) {
            // A new top-level comment restarts the list: page 0 is asked for again, and the
            // lowered flag makes takeComments clear the old comments instead of appending to them.
            self->page_->setCurrent_page(0);
            self->hasFirstReqComments_ = false;
            return self->requestCourseComments();
        }
        if (!isReply || !added) return;
        // The count goes up even when the replies are not loaded, since foldReplies turns away a
        // comment whose count is 0. A first reply takes it from 0 to 1 and so makes the comment
        // unfoldable.
        parent->setSubCommentNum(parent->subCommentNum() + 1);
        // Replies never loaded stay so: the next unfold asks for all of them, this one too.
        if (parent->isUnfold() || !parent->subComments().empty()) {
            // A list that is already loaded is later shown without a request, so the new reply has
            // to be added to it here. auto takes a copy, and setSubComments puts it back.
            auto replies = parent->subComments();
            replies.push_back(added);
            parent->setSubComments(std::move(replies));
        }
        // The list may have been replaced while the editor was open, so the row is looked up anew;
        // index 2 in comments_ is row 3, as row 0 is for writing a comment.
        const auto found = std::find(self->comments_.begin(), self->comments_.end(), parent);
        if (found == self->comments_.end()) return;
        const long row = static_cast<long>(found - self->comments_.begin()) + 1;
        self->showRow({1, row}, false, false);
    });
    presentToCreateCommentVC(editor);
}

void WyxRevCourseTableViewController::presentToCreateCommentVC(
    const std::shared_ptr<WyxRevCourseCreateCommentController>& editor) {
    editor->setModalPresentationStyle(platform::ModalPresentationStyle::OverFullScreen);
    editor->setModalTransitionStyle(platform::ModalTransitionStyle::CrossDissolve);
    platform::WeakRef<WyxRevCourseTableViewController> weakSelf(this);
    // The posted task holds the editor strongly and so keeps it alive until it is presented. If
    // the controller is gone by then, nothing is shown.
    platform::RunLoop::main().postAfter(kPresentDelay, [weakSelf, editor] {
        if (auto self = weakSelf.lock()) self->presentViewController(editor, true, nullptr);
    });
}

// The table.

std::shared_ptr<WyxRevClassComment> WyxRevCourseTableViewController::commentAt(
    platform::IndexPath path) const {
    // Goes by the path alone and does not look at the mode; the table's cell and height methods
    // test that before they ask for a comment.
    if (path.section != 1 || path.row < 1 || path.row > static_cast<long>(comments_.size()))
        return nullptr;
    return comments_[static_cast<std::size_t>(path.row - 1)];
}

long WyxRevCourseTableViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                      long section) {
    if (section == 0) return 1;
    if (selectCondition_ == kChapterMode) return static_cast<long>(detailCourses_.size());
    // The two extra rows are the one for writing and the load-more row: 5 comments give 7 rows,
    // with the comments at 1 to 5 and load-more at 6.
    return static_cast<long>(comments_.size()) + 2;
}

std::shared_ptr<platform::TableViewCell>
WyxRevCourseTableViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                 platform::IndexPath path) {
    if (path.section == 0) {
        auto cell = std::dynamic_pointer_cast<WyxRevIntroduceCell>(
            table.dequeueReusableCellWithIdentifier(WyxRevIntroduceCell::kIdentifier, path));
        cell->setContent(classDetail_ ? platform::Json::text(classDetail_->courseInfo())
                                      : std::nullopt);
        return cell;
    }
    if (selectCondition_ == kChapterMode) {
        auto cell = std::dynamic_pointer_cast<WyxRevCourseToCCell>(
            table.dequeueReusableCellWithIdentifier(WyxRevCourseToCCell::kClassName, path));
        cell->setCourseDetail(detailCourses_.at(static_cast<std::size_t>(path.row)));
        cell->changeSelect(static_cast<std::uint64_t>(path.row) == selectIndex_);
        return cell;
    }
    if (path.row == 0)
        return table.dequeueReusableCellWithIdentifier(WyxCreateCommentCell::kClassName, path);
    if (path.row == static_cast<long>(comments_.size()) + 1) {
        // The cell is kept so that requestCourseComments and freeLoadMore can change its status
        // and a tap can read it. A reused cell may carry an old status, hence the new one set
        // below.
        loadMoreCell_ = std::dynamic_pointer_cast<WyxCommentLoadMoreCell>(
            table.dequeueReusableCellWithIdentifier(WyxCommentLoadMoreCell::kClassName, path));
        loadMoreCell_->setLoadStatus(loadMoreStatus());
        return loadMoreCell_;
    }
    return commentCell(table, path);
}

std::shared_ptr<platform::TableViewCell> WyxRevCourseTableViewController::commentCell(
    platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxCourseCommentCell>(
        table.dequeueReusableCellWithIdentifier(WyxCourseCommentCell::kIdentifier, path));
    // A reused cell still has the path, comment and actions of its former row, so they are set
    // afresh. The actions look the comment up at the time of the tap and do nothing if the path no
    // longer names one.
    cell->setIndexPath(path);
    cell->setComment(commentAt(path));
    platform::WeakRef<WyxRevCourseTableViewController> weakSelf(this);
    cell->setPraiseAction([weakSelf](platform::IndexPath at) {
        auto self = weakSelf.lock();
        auto comment = self ? self->commentAt(at) : nullptr;
        if (!comment) return;
        if (comment->isPraised()) return self->depraiseComment(comment, at);
        self->praiseComment(comment, at);
    });
    cell->setCommentAction([weakSelf](platform::IndexPath at) {
        auto self = weakSelf.lock();
        if (auto comment = self ? self->commentAt(at) : nullptr) self->openEditor(comment);
    });
    cell->setSubCommentsAction([weakSelf](platform::IndexPath at) {
        if (auto self = weakSelf.lock()) self->foldReplies(at);
    });
    return cell;
}

std::optional<double> WyxRevCourseTableViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    if (path.section == 0) {
        const auto info =
            classDetail_ ? platform::Json::text(classDetail_->courseInfo()) : std::nullopt;
        // The measuring cell has to be filled just as cellForRow fills the real one, or the height
        // would not fit the text shown.
        return heights_->heightForCellWithIdentifier(
            WyxRevIntroduceCell::kIdentifier, [&info](platform::TableViewCell& cell) {
                static_cast<WyxRevIntroduceCell&>(cell).setContent(info);
            });
    }
    if (selectCondition_ == kChapterMode) return WyxRevCourseToCCell::kHeight;
    if (path.row == 0) return WyxCreateCommentCell::kHeight;
    auto comment = commentAt(path);
    if (!comment) return WyxCommentLoadMoreCell::kHeight;
    // Cached under the row's path: after a change to the row's content the old height would be
    // used again, which is why showRow clears the heights before it reloads.
    return heights_->heightForCellWithIdentifier_cacheByIndexPath(
        WyxCourseCommentCell::kIdentifier, path, [&comment](platform::TableViewCell& cell) {
            static_cast<WyxCourseCommentCell&>(cell).setComment(comment);
        });
}

std::optional<double> WyxRevCourseTableViewController::tableView_heightForHeaderInSection(
    platform::TableView&, long) {
    return WyxRevCourseContentHeaderView::kHeight;
}

std::shared_ptr<platform::View> WyxRevCourseTableViewController::tableView_viewForHeaderInSection(
    platform::TableView&, long section) {
    auto header = std::make_shared<WyxRevCourseContentHeaderView>(
        platform::Rect{0, 0, view()->bounds().width(), WyxRevCourseContentHeaderView::kHeight});
    header->setTitle(section == 0 ? kIntroTitle : kChaptersTitle);
    return header;
}

void WyxRevCourseTableViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                        platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    if (path.section != 1) return;
    if (selectCondition_ == kChapterMode) {
        // Choosing the same chapter again would call the owner's block a second time, so the tap
        // is ignored.
        if (static_cast<std::uint64_t>(path.row) == selectIndex_) return;
        setSelectIndex(static_cast<std::uint64_t>(path.row));
        return table.reloadData();
    }
    if (path.row == 0) return openEditor(nullptr);
    // A tap on a comment's row does nothing by itself; praising, replying and unfolding run
    // through the actions set in commentCell.
    if (path.row != static_cast<long>(comments_.size()) + 1) return;
    // The status on the kept cell is the gate: Loading, NoMore and NoComments send no request.
    if (loadMoreCell_ && loadMoreCell_->loadStatus() == WyxCommentLoadMoreCell::LoadMore) {
        KIB_LOG_INFO("can load more");
        return requestCourseComments();
    }
    KIB_LOG_INFO("can not load more");
}
