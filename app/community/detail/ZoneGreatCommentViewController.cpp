/*
 * Shows the reviews of one topic in a table with a reply bar below. ZoneReviewPages fetches and
 * holds the reviews, and ZoneTopicReplies sends replies and deletes reviews; both reach the page
 * through the lambdas given to them in the constructor. Setting the topic starts the first load,
 * and the table's pull gestures start the later ones. A sent reply raises the topic's count and
 * reloads, while a deleted review takes its row out of the table. Both helpers are cancelled when
 * the page leaves the screen.
 */
#include "app/community/detail/ZoneGreatCommentViewController.h"
#include "app/framework/base/KibPageFit.h"

#include "app/community/ZoneHTTPEngine.h"
#include "app/community/cells/ZoneCellCooker.h"
#include "app/community/detail/ZoneTopicReplies.h"
#include "app/community/model/ZonePage.h"
#include "app/community/model/ZoneReview.h"
#include "app/community/model/ZoneReviewList.h"
#include "app/community/model/ZoneTopic.h"
#include "app/composer/input/JixInputView.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "app/gateway/model/KibUser.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusOverlay.h"

namespace {

// Used both to ask for a spare cell and to create one. The two have to match, or no cell would
// ever be reused.
constexpr const char* kGreatCommentPageReviewCellIdentifier = "ZoneReviewCell";

}  // namespace

// Starts with an empty topic so that topic_ is never null, which the lambdas and replySent rely
// on. The lambdas capture the bare page pointer; the page owns both helpers, and they read topic_
// when called, so a topic set later is the one they use.
ZoneGreatCommentViewController::ZoneGreatCommentViewController()
    : topic_(std::make_shared<ZoneTopic>()) {
    ZoneReviewPages<ZoneReview, ZoneReviewList>::Host pages;
    pages.fetch = [this](const std::shared_ptr<ZonePage>& page, auto arrived, auto failed) {
        return ZoneHTTPEngine::sharedEngine()->getReviewListWithTopicId(
            platform::Json::text(topic_->topicId()), page,
            platform::Json::text(topic_->trainingId()), std::move(arrived), std::move(failed));
    };
    // The topic goes back together with the index path the opener gave, so it can find its own row
    // again. An opener that no longer exists is skipped.
    pages.arrived = [this] {
        if (auto delegate = delegate_.lock())
            delegate->ZoneGreatCommentViewControllerUpdateSocialView(topic_, indexPath_);
    };
    // Asked for at the time of the error, because the view's frame is not settled while the
    // constructor runs.
    pages.errorFrame = [this] { return view()->frame(); };
    reviews_ =
        std::make_unique<ZoneReviewPages<ZoneReview, ZoneReviewList>>(*this, 0, std::move(pages));
    // The host is filled by position, so the lambdas must keep this order: topic, reviews, scroll
    // to the top, reply sent, review removed. The second returns a reference, which lets the
    // replies work on the very list the table shows.
    replies_ = std::make_unique<ZoneTopicReplies>(ZoneTopicReplies::Host{
        [this] { return topic_; },
        [this]() -> ZoneTopicReplies::Reviews& { return reviews_->reviews(); },
        [this] {
            // An empty table has no row 0 to scroll to.
            if (!reviews_->reviews().empty())
                detailTable_->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0),
                                                     platform::TableViewScrollPosition::Top, false);
        },
        [this] { replySent(); }, [this](std::size_t position) { reviewRemoved(position); }});
}

// Defaulted here and not in the header because the types the page's unique_ptrs hold are complete
// only in this file.
ZoneGreatCommentViewController::~ZoneGreatCommentViewController() = default;

void ZoneGreatCommentViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    const auto screen = platform::Screen::mainScreen().bounds().size;
    // The page as it stands under the status and navigation bars; wherever its owner places
    // it, the reply bar stays at its foot and the table above it.
    KibPageFit::standBelowBars(*view());
    // On a screen 568 high the table takes 568 - 108 = 460, and the reply bar below starts at that
    // same 460. The page owns the table, so the table gets only a weak reference back.
    detailTable_ = std::make_shared<PullingRefreshTableView>(
        platform::Rect{0, 0, screen.width, screen.height - kBottomSpace},
        platform::TableViewStyle::Plain, PullingRefreshTableView::kTypeRefreshAndLoadMore,
        platform::WeakRef<PullingRefreshTableViewDelegate>(this));
    detailTable_->setDataSource(this);
    detailTable_->setDelegate(this);
    detailTable_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    detailTable_->setBackgroundColor(platform::Color::clearColor());
    detailTable_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                      platform::autoresizing::FlexibleHeight);
    view()->addSubview(detailTable_);
    // A load may already be running, since setZoneTopic starts one without waiting for the view.
    reviews_->setTable(detailTable_);
    // Taller than the space left for it: on a screen 568 high it runs from 460 to 720, so 152 of
    // its 260 lie below the screen's height.
    inputView_ = JixInputView::initWithFrame({0, screen.height - kBottomSpace, 320, 260},
                                             platform::WeakRef<JixInputViewDelegate>(this));
    // The bar can fail to be made, and the page then shows the reviews without one. That is why
    // the other methods test inputView_ before using it.
    if (!inputView_) return;
    inputView_->setAutoresizingMask(platform::autoresizing::FlexibleTopMargin);
    view()->addSubview(inputView_);
}

// Null is ignored, and the present topic and its reviews stay. The topic has to be stored before
// the load, because the fetch lambda takes its ids from topic_.
void ZoneGreatCommentViewController::setZoneTopic(const std::shared_ptr<ZoneTopic>& topic) {
    if (!topic) return;
    topic_ = topic;
    getReviewList();
}

// Serves the first load and the pull for more alike; how far the list has got is kept in
// ZoneReviewPages, not here.
void ZoneGreatCommentViewController::getReviewList() {
    reviews_->load();
}

// Does what a pull does but starts from code, so the table has to be told that it is refreshing.
// Needs the table, hence a loaded view.
void ZoneGreatCommentViewController::updateClassList() {
    detailTable_->setIsRefreshing(true);
    reviews_->startOver();
}

void ZoneGreatCommentViewController::loadDataAgain() {
    updateClassList();
}

// Also runs when another page, such as a user's card, is put on top. A load or a reply still under
// way at that moment is cancelled, not resumed later by this page.
void ZoneGreatCommentViewController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    platform::StatusOverlay::dismiss();
    reviews_->cancel();
    replies_->cancel();
    if (inputView_) inputView_->endEdit();
}

// Gives null when the path names no review, for instance one kept from before a reload, so callers
// test the result.
std::shared_ptr<ZoneReview> ZoneGreatCommentViewController::reviewAt(
    platform::IndexPath path) const {
    return reviews_->at(path);
}

long ZoneGreatCommentViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return reviews_->count();
}

std::shared_ptr<platform::TableViewCell>
ZoneGreatCommentViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                platform::IndexPath path) {
    // The cast gives null both when there is no spare cell and when the spare one is of another
    // type; a new cell is made in either case.
    auto cell = std::dynamic_pointer_cast<ZoneReviewCell>(
        table.dequeueReusableCellWithIdentifier(kGreatCommentPageReviewCellIdentifier));
    if (!cell) {
        cell = platform::make<ZoneReviewCell>(platform::TableViewCellStyle::Subtitle,
                                              kGreatCommentPageReviewCellIdentifier);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    // The cell is given its path along with the review and names that path when it reports a tap,
    // so the path has to match the row the cell stands in.
    if (auto review = reviewAt(path))
        cell->setReview(review, path, platform::WeakRef<ZoneReviewCellDelegate>(this));
    return cell;
}

std::optional<double> ZoneGreatCommentViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    auto review = reviewAt(path);
    // A path without a review gets a height of 0, which is still a value and not an empty
    // optional.
    return review ? ZoneCellCooker::heightForReview(*review) : 0;
}

void ZoneGreatCommentViewController::tableView_didSelectRowAtIndexPath(platform::TableView&,
                                                                       platform::IndexPath path) {
    if (inputView_) inputView_->endEdit();
    auto review = reviewAt(path);
    if (!review) return;
    // addressTo runs even when there is no bar. If it gives no name, the text in the bar is left
    // as it is.
    if (auto name = replies_->addressTo(*review); name && inputView_) inputView_->setPreText(*name);
}

// The page is the table's delegate, so scrolling is reported here first. The table has to be
// handed each event to follow a pull for refreshing or loading more.
void ZoneGreatCommentViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    detailTable_->tableViewDidScroll(scrollView);
}

void ZoneGreatCommentViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView,
                                                              bool) {
    detailTable_->tableViewDidEndDragging(scrollView);
}

// Claims every operation, including any later added to the interface, so a new one needs its
// handler here at the same time.
bool ZoneGreatCommentViewController::respondsTo(PullingRefreshTableViewDelegate::Operation) const {
    return true;
}

// The table started this refresh itself, so unlike updateClassList this does not set the
// refreshing state.
void ZoneGreatCommentViewController::pullingTableViewDidStartRefreshing(PullingRefreshTableView&) {
    reviews_->startOver();
}

void ZoneGreatCommentViewController::pullingTableViewDidStartLoading(PullingRefreshTableView&) {
    getReviewList();
}

void ZoneGreatCommentViewController::pullingTableViewTouchesBegan(
    const std::vector<platform::Point>&) {
    if (inputView_) inputView_->endEdit();
}

std::optional<double> ZoneGreatCommentViewController::pullingTableViewRefreshingFinishedDate() {
    return platform::RunLoop::main().now();
}

void ZoneGreatCommentViewController::reviewCellClickedAttachmentAtIndex(long long index,
                                                                        platform::IndexPath path) {
    auto review = reviewAt(path);
    // The sign is tested before the cast, since -1 would turn into a huge unsigned position. The
    // list holds the review's single attachment, so 0 is the only index that points into it.
    if (review && review->attachment() && index >= 0)
        showAttachments({review->attachment()}, static_cast<std::size_t>(index));
}

void ZoneGreatCommentViewController::reviewCellHeadIconClickedAtIndexPath(
    platform::IndexPath path) {
    auto review = reviewAt(path);
    if (review && review->creator())
        showCardWithUser(platform::Json::text(review->creator()->userId()).value_or(""),
                         navigationController());
}

// Only remembers the path and asks; the deletion starts in alertView_clickedButtonAtIndex once the
// person has answered.
void ZoneGreatCommentViewController::reviewCellDeleteButtonClickedAtIndexPath(
    platform::IndexPath path) {
    deleteIndex_ = path;
    deleteAlert_ = std::make_shared<platform::AlertView>(
        ZoneTopicReplies::kDeleteQuestion, "", platform::WeakRef<platform::AlertViewDelegate>(this),
        "取消", std::vector<std::string>{"删除"});
    deleteAlert_->show();
}

void ZoneGreatCommentViewController::alertView_clickedButtonAtIndex(platform::AlertView&,
                                                                    long index) {
    deleteAlert_.reset();
    // Taken out and cleared in one step whichever button was pressed, so one answer can start one
    // deletion at most.
    const auto path = std::exchange(deleteIndex_, std::nullopt);
    // Button 0 is "取消" and button 1 is "删除", the only title in the list of further buttons.
    if (index != 1 || !path) return;
    if (auto review = reviewAt(*path)) replies_->deleteReview(review, platform::sharedFrom(this));
}

// The review must already be out of the list, because the table compares its rows with the data
// source after a deletion. With five reviews and position 2, row 2 goes and the row count has to
// be 4.
void ZoneGreatCommentViewController::reviewRemoved(std::size_t position) {
    // The section stays, also when it is empty now.
    detailTable_->deleteRowsAtIndexPaths(
        {platform::IndexPath::indexPathForRow(static_cast<long>(position), 0)},
        platform::TableViewRowAnimation::Left);
    platform::WeakRef<ZoneGreatCommentViewController> weak(this);
    // The rows below the deleted one move up, but their cells still carry the old paths: the
    // review from row 3 now stands in row 2 and would report 3. Reloading gives each cell its new
    // path, and the wait of half a second leaves time for the row to slide out. The reference is
    // weak because the page may be gone by then.
    platform::RunLoop::main().postAfter(kReloadAfterDelete, [weak] {
        if (auto page = weak.lock()) page->detailTable_->reloadData();
    });
}

bool ZoneGreatCommentViewController::respondsTo(JixInputViewDelegate::Operation operation) const {
    using Operation = JixInputViewDelegate::Operation;
    // Only the operations named here are admitted. A handler added for another one has no effect
    // until it is listed as well.
    return operation == Operation::InputViewInputText ||
           operation == Operation::InputViewEndRecordingWithPath ||
           operation == Operation::InputViewPickImageWithSourceType ||
           operation == Operation::InpuViewMoveToOrignY;
}

bool ZoneGreatCommentViewController::inputViewInputText(const std::string& text) {
    // The bar supplies the callback that clears the text once it is sent; without a bar there is
    // nothing to clear, and null is passed.
    return replies_->sendText(text, inputView_ ? inputView_->clearWhenSent(text) : nullptr);
}

void ZoneGreatCommentViewController::inputViewEndRecordingWithPath(const std::string& path,
                                                                   const std::string& duration) {
    replies_->sendVoice(path, duration);
}

// The number is cast without a check, so the bar must send a valid source type. The picture comes
// back later through pickedImageWithImagePath.
void ZoneGreatCommentViewController::inputViewPickImageWithSourceType(std::int64_t type) {
    pickImageWithSourceType(static_cast<platform::ImagePickerControllerSourceType>(type), false);
}

void ZoneGreatCommentViewController::pickedImageWithImagePath(const std::string& path) {
    replies_->sendPicture(path);
}

// The table starts at 0, so the bar's new top is also the table's new height: a bar that rises
// from 460 to 244 leaves a table 244 high. When the height already fits, no animation is started.
void ZoneGreatCommentViewController::inpuViewMoveToOrignY(double y, double duration) {
    auto frame = detailTable_->frame();
    if (y == frame.size.height) return;
    frame.size.height = y;
    // The animation holds the table by its own pointer and does not need the page.
    auto table = detailTable_;
    platform::View::animateWithDuration(duration, [table, frame] { table->setFrame(frame); });
}

void ZoneGreatCommentViewController::replySent() {
    // An absent count is taken as 0, so the first reply gives 1. The count goes up before the
    // reload, so the opener already gets the new number when the reviews arrive.
    topic_->setReviewCount(platform::Json::integer(topic_->reviewCount()).value_or(0) + 1);
    reviews_->reload();
}
