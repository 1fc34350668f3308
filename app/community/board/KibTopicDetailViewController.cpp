/*
 * Runs the detail page of one class topic: a table with the topic in section 0 and its reviews in
 * section 1, above a reply bar. The constructor builds helpers for review paging, replies and
 * praise and gives them callbacks into the page; viewDidLoad later makes the table and bar they
 * act on. setTopic, which needs that table, stores the topic and starts the detail and review
 * requests, whose answers redraw rows and tell the opener. Taps and typed, spoken or photographed
 * replies come in through the delegate methods and are passed on to the helpers.
 */
#include "app/community/board/KibTopicDetailViewController.h"
#include "app/framework/base/KibPageFit.h"

#include <utility>

#include "app/community/board/CellCooker.h"
#include "app/community/board/KibReviewCell.h"
#include "app/community/board/KibTopicCell.h"
#include "app/community/board/KibTopicPraise.h"
#include "app/community/detail/ZoneTopicReplies.h"
#include "app/community/model/KibReview.h"
#include "app/community/model/KibReviewList.h"
#include "app/community/model/KibTopic.h"
#include "app/community/model/ZonePage.h"
#include "app/composer/input/JixInputView.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/KibHTTPEngine.h"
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

constexpr long kTopicSection = 0;
constexpr long kReviewSection = 1;
// Points taken off the screen height, 108 in all: a 480-point screen gives a table 372 points
// high, and the input view starts right below it at y = 372.
constexpr double kBars = 20 + 44 + 44;
constexpr double kLine = 0.5;

platform::IndexPath topicRow() {
    return platform::IndexPath::indexPathForRow(0, kTopicSection);
}

// A missing user, or an id with no text form, gives an empty string instead of a failure;
// showCardWithUser then receives that string as it is.
std::string userIdOf(const std::shared_ptr<KibUser>& user) {
    return user ? platform::Json::text(user->userId()).value_or("") : "";
}

}  // namespace

// One blank topic is put in at once because topic() returns front(), which needs an entry even
// before setTopic is called. Later code replaces or fills that entry but never adds or removes
// one.
KibTopicDetailViewController::KibTopicDetailViewController()
    : topics_{std::make_shared<KibTopic>()} {
    ZoneReviewPages<KibReview, KibReviewList>::Host pages;
    pages.fetch = [this](const std::shared_ptr<ZonePage>& page, auto arrived, auto failed) {
        // The id is read when a page is fetched, not when the callback is made, so the same pager
        // serves whichever topic setTopic has put in place.
        return KibHTTPEngine::sharedEngine()->getReviewListWithTopicId(
            platform::Json::text(topic()->topicId()), page, std::move(arrived), std::move(failed));
    };
    pages.arrived = [this] { reviewsArrived(); };
    // Asked for through a callback because the table is still null in the constructor; reading its
    // frame here would dereference nothing.
    pages.errorFrame = [this] { return detailTable_->frame(); };
    reviews_ = std::make_unique<ZoneReviewPages<KibReview, KibReviewList>>(
        *this, kReviewSection, std::move(pages), ZoneListPaging::kPageSize, false);
    ZoneTopicReplies::Host replies{[this] { return topic(); }, nullptr, nullptr,
                                   [this] { replySent(); }, nullptr};
    replies.service = ZoneTopicReplies::Service::classBoard;
    replies_ = std::make_unique<ZoneTopicReplies>(std::move(replies));
    // Praise searches the page's one-entry list, so the row it reports back can only be 0 and is
    // ignored.
    praise_ = std::make_unique<KibTopicPraise>(
        KibTopicPraise::Host{[this]() -> KibTopicPraise::Topics& { return topics_; },
                             [this](std::size_t) { praised(); }, false});
}

KibTopicDetailViewController::~KibTopicDetailViewController() = default;

// The order matters: initData runs while the table is still null, so it may touch the pager but
// not detailTable_.
void KibTopicDetailViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    initNavigationBar();
    initData();
    initView();
}

void KibTopicDetailViewController::initNavigationBar() {
    setLeftBarButtonBack();
    navigationItem().setTitle(kTitle);
}

// Also called by setTopic, so that the reviews of the topic shown before do not stay under the new
// one.
void KibTopicDetailViewController::initData() {
    reviews_->clear();
}

void KibTopicDetailViewController::initView() {
    const auto screen = platform::Screen::mainScreen().bounds().size;
    const double height = screen.height;
    // The page as it stands under the status and navigation bars, wherever its owner puts it:
    // the reply bar stays at its foot and the table above it.
    KibPageFit::standBelowBars(*view());
    detailTable_ = std::make_shared<PullingRefreshTableView>(
        platform::Rect{0, 0, 320, height - kBars}, platform::TableViewStyle::Plain,
        PullingRefreshTableView::kTypeRefreshAndLoadMore,
        platform::WeakRef<PullingRefreshTableViewDelegate>(this));
    detailTable_->setDataSource(this);
    detailTable_->setDelegate(this);
    detailTable_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    detailTable_->setBackgroundColor(platform::Color::colorWithRed(0.937, 0.937, 0.957));
    // The table ends where the reply bar begins however tall the page is made.
    detailTable_->setAutoresizingMask(platform::autoresizing::FlexibleHeight);
    view()->addSubview(detailTable_);
    // The pager was made in the constructor, before any table existed, so it is given the table
    // here.
    reviews_->setTable(detailTable_);
    inputView_ = JixInputView::initWithFrame({0, height - kBars, kInputWidth, kInputHeight},
                                             platform::WeakRef<JixInputViewDelegate>(this));
    // The page can do without the bar: each later use of inputView_ checks it for null first.
    if (!inputView_) return;
    // The bar keeps its distance from the page's foot and moves down as the page grows. Without
    // this the stretching table would run on behind it.
    inputView_->setAutoresizingMask(platform::autoresizing::FlexibleTopMargin);
    view()->addSubview(inputView_);
}

// Shows another topic. The view must have loaded first, because detailTable_ is used here without
// a check. A null topic leaves the page as it was.
void KibTopicDetailViewController::setTopic(const std::shared_ptr<KibTopic>& topic) {
    if (!topic) return;
    topics_.front() = topic;
    initData();
    // CellCooker also supplies the row heights, so the topic goes through it before the table
    // draws; resetTopic does the same once the fields have changed.
    CellCooker::cookTopic(*topic);
    getTopicDetail();
    // No pull started this load, so the table is put into its refreshing state by hand.
    detailTable_->setIsRefreshing(true);
    getReviewList();
}

void KibTopicDetailViewController::getTopicDetail() {
    platform::WeakRef<KibTopicDetailViewController> weak(this);
    getTopicDetailRequest_ = KibHTTPEngine::sharedEngine()->getTopicDetailWithTopicId(
        platform::Json::text(topic()->topicId()),
        [weak](const std::shared_ptr<KibTopic>& fresh) {
            auto page = weak.lock();
            // An answer without a topic is dropped quietly: the topic on show and any message on
            // the overlay stay.
            if (!page || !fresh) return;
            platform::StatusOverlay::dismiss();
            page->resetTopic(fresh);
        },
        [weak](const OrvRequestError& error) {
            if (weak.lock())
                platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
}

void KibTopicDetailViewController::resetTopic(const std::shared_ptr<KibTopic>& fresh) {
    if (!fresh) return;
    // The fresh record fills the topic the list handed over, which stays the one object both
    // pages show: praise and replies made here then show in the list's row.
    *topics_.front() = *fresh;
    // The copy has just overwritten the whole record, so the earlier cooking no longer counts and
    // is done again before the row is redrawn.
    CellCooker::cookTopic(*topics_.front());
    // Only the topic's row is rebuilt; the review rows take nothing from the fresh record.
    detailTable_->reloadRowsAtIndexPaths({topicRow()}, platform::TableViewRowAnimation::None);
}

void KibTopicDetailViewController::getReviewList() {
    reviews_->load();
}

// Called by the pager when reviews have come in. The exchange reads and clears the flag in one
// step, so it spares the message for a single arrival.
void KibTopicDetailViewController::reviewsArrived() {
    // The reply's "回复成功" keeps its second; any other message goes.
    if (!std::exchange(replyAnnounced_, false)) platform::StatusOverlay::dismiss();
    delegateShouldReloadIndexPath();
}

// The opener may be gone or may not listen; either way nothing happens. index_ is a path in the
// opener's table, not in this one.
void KibTopicDetailViewController::delegateShouldReloadIndexPath() {
    auto delegate = delegate_.lock();
    if (delegate && delegate->respondsToShouldReload())
        delegate->topicDetailViewControllerShouldReloadIndexPath(index_);
}

// A topic known by its id only was never loaded: its detail is asked for again first.
void KibTopicDetailViewController::updateClassList() {
    if (!topic()->creator()) getTopicDetail();
    // Done in both cases, since fetching reviews needs only the topic's id and not its detail.
    reviews_->reload();
}

void KibTopicDetailViewController::loadDataAgain() {
    updateClassList();
}

// The detail request is null until getTopicDetail has run, hence its check; the three helpers
// exist from the constructor on and need none.
void KibTopicDetailViewController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    platform::StatusOverlay::dismiss();
    if (getTopicDetailRequest_) getTopicDetailRequest_->cancel();
    reviews_->cancel();
    replies_->cancel();
    praise_->cancel();
}

void KibTopicDetailViewController::praiseTopic() {
    praise_->praise(topic());
}

// By now KibTopicPraise has set the topic's flag and count. Only the drawn row is left to update,
// and that step is skipped when the table has no cell for it, as when it is scrolled away.
void KibTopicDetailViewController::praised() {
    if (auto cell = std::dynamic_pointer_cast<KibTopicCell>(
            detailTable_->cellForRowAtIndexPath(topicRow())))
        cell->setIsVoted(true);
    delegateShouldReloadIndexPath();
}

// The flag must go up before the reload, or the arriving reviews would wipe the reply's success
// message. The count is raised locally, with a missing one read as 0: none becomes 1, and 4
// becomes 5.
void KibTopicDetailViewController::replySent() {
    replyAnnounced_ = true;
    topic()->setReviewCount(platform::Json::integer(topic()->reviewCount()).value_or(0) + 1);
    reviews_->reload();
    // The topic row exists whatever the reviews are doing, so this path stays valid during the
    // reload.
    detailTable_->scrollToRowAtIndexPath(topicRow(), platform::TableViewScrollPosition::Top, false);
}

std::shared_ptr<KibReview> KibTopicDetailViewController::reviewAt(platform::IndexPath path) const {
    return reviews_->at(path);
}

// Without reviews the second section is left out altogether, and its two separator lines go with
// it.
long KibTopicDetailViewController::numberOfSectionsInTableView(platform::TableView&) {
    return reviews_->reviews().empty() ? 1 : 2;
}

long KibTopicDetailViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                   long section) {
    return section == kTopicSection ? 1 : reviews_->count();
}

std::shared_ptr<platform::TableViewCell>
KibTopicDetailViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                              platform::IndexPath path) {
    if (path.section == kTopicSection) {
        auto cell = std::dynamic_pointer_cast<KibTopicCell>(
            table.dequeueReusableCellWithIdentifier(kTopicCellIdentifier));
        if (!cell) {
            cell = platform::make<KibTopicCell>(platform::TableViewCellStyle::Subtitle,
                                                kTopicCellIdentifier);
            cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        }
        // Delegate, topic and path are set on every call, not just for a new cell, because a
        // reused one still carries what it was last given.
        cell->setDelegate(platform::WeakRef<KibTopicCellDelegate>(this));
        // The false asks for the whole text instead of the cut one. heightForTopic is given the
        // same value below; change both together, or row and height may disagree.
        cell->setTopic(topic(), path, false);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<KibReviewCell>(
        table.dequeueReusableCellWithIdentifier(kReviewCellIdentifier));
    if (!cell) {
        cell = platform::make<KibReviewCell>(platform::TableViewCellStyle::Subtitle,
                                             kReviewCellIdentifier);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    cell->setReview(reviewAt(path), path, platform::WeakRef<KibReviewCellDelegate>(this));
    return cell;
}

std::optional<double> KibTopicDetailViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    if (path.section == kTopicSection) return CellCooker::heightForTopic(*topic(), false);
    auto review = reviewAt(path);
    // A path without a review gets height 0, so the row takes no room.
    return review ? CellCooker::heightForReview(*review) : 0;
}

// Builds a new view on each call because header and footer both show one, and a view can sit in
// only one place at a time.
std::shared_ptr<platform::View> KibTopicDetailViewController::sectionLine(long section) const {
    if (section != kReviewSection) return nullptr;
    auto line = std::make_shared<platform::View>(
        platform::Rect{0, 0, platform::Screen::mainScreen().bounds().width(), kLine});
    line->setBackgroundColor(platform::Color::colorWithWhite(0.878));
    return line;
}

std::optional<double> KibTopicDetailViewController::tableView_heightForHeaderInSection(
    platform::TableView&, long section) {
    return section == kReviewSection ? kLine : 0;
}

std::shared_ptr<platform::View> KibTopicDetailViewController::tableView_viewForHeaderInSection(
    platform::TableView&, long section) {
    return sectionLine(section);
}

std::optional<double> KibTopicDetailViewController::tableView_heightForFooterInSection(
    platform::TableView&, long section) {
    return section == kReviewSection ? kLine : 0;
}

std::shared_ptr<platform::View> KibTopicDetailViewController::tableView_viewForFooterInSection(
    platform::TableView&, long section) {
    return sectionLine(section);
}

// Tapping a review addresses the next reply to it. Editing ends even if the row holds no review,
// and the bar's text is preset only when addressTo yields a name.
void KibTopicDetailViewController::tableView_didSelectRowAtIndexPath(platform::TableView&,
                                                                     platform::IndexPath path) {
    if (inputView_) inputView_->endEdit();
    auto review = reviewAt(path);
    if (!review) return;
    if (auto name = replies_->addressTo(*review); name && inputView_) inputView_->setPreText(*name);
}

// The page is the table's delegate, so scroll events land here; the table must be handed them back
// to follow a pull. The end of a drag is passed on likewise.
void KibTopicDetailViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    detailTable_->tableViewDidScroll(scrollView);
}

void KibTopicDetailViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView,
                                                            bool) {
    detailTable_->tableViewDidEndDragging(scrollView);
}

bool KibTopicDetailViewController::respondsTo(PullingRefreshTableViewDelegate::Operation) const {
    return true;
}

// A refresh begins the reviews again through startOver, while the load-more pull goes through
// load.
void KibTopicDetailViewController::pullingTableViewDidStartRefreshing(PullingRefreshTableView&) {
    reviews_->startOver();
}

void KibTopicDetailViewController::pullingTableViewDidStartLoading(PullingRefreshTableView&) {
    getReviewList();
}

void KibTopicDetailViewController::pullingTableViewTouchesBegan(
    const std::vector<platform::Point>&) {
    if (inputView_) inputView_->endEdit();
}

// Gives the moment of asking; no time of the last load is stored.
std::optional<double> KibTopicDetailViewController::pullingTableViewRefreshingFinishedDate() {
    return platform::RunLoop::main().now();
}

// Collect is the one topic operation this page does not override, so the row must hear that it
// goes unanswered.
bool KibTopicDetailViewController::respondsTo(KibTopicCellDelegate::Operation operation) const {
    return operation != KibTopicCellDelegate::Operation::Collect;
}

void KibTopicDetailViewController::topicCellHeadIconClickedAtIndexPath(platform::IndexPath) {
    showCardWithUser(userIdOf(topic()->creator()), navigationController());
}

void KibTopicDetailViewController::topicCellPraiseTopicAtIndexPath(platform::IndexPath) {
    praiseTopic();
}

void KibTopicDetailViewController::topicCellCreateReviewAtIndexPath(platform::IndexPath) {
    if (inputView_) inputView_->beginEdit();
}

void KibTopicDetailViewController::topicCellClickedAttachmentAtIndex(long long index,
                                                                     platform::IndexPath) {
    // The sign is checked before the cast: -1 as a size_t would become a huge index.
    if (topic()->attachments() && index >= 0)
        showAttachments(*topic()->attachments(), static_cast<std::size_t>(index));
}

bool KibTopicDetailViewController::respondsTo(KibReviewCellDelegate::Operation) const {
    return true;
}

void KibTopicDetailViewController::reviewCellHeadIconClickedAtIndexPath(platform::IndexPath path) {
    if (auto review = reviewAt(path))
        showCardWithUser(userIdOf(review->creator()), navigationController());
}

void KibTopicDetailViewController::reviewCellClickedAttachmentAtIndex(long long,
                                                                      platform::IndexPath path) {
    auto review = reviewAt(path);
    // A review has a single attachment, so it is wrapped in a list of one and opened at 0; the
    // index from the row is not needed.
    if (review && review->attachment()) showAttachments({review->attachment()}, 0);
}

bool KibTopicDetailViewController::respondsTo(JixInputViewDelegate::Operation operation) const {
    using Operation = JixInputViewDelegate::Operation;
    // These are exactly the four operations overridden below; one added there must be listed here
    // too, or the bar is told that it goes unanswered.
    return operation == Operation::InputViewInputText ||
           operation == Operation::InputViewEndRecordingWithPath ||
           operation == Operation::InputViewPickImageWithSourceType ||
           operation == Operation::InpuViewMoveToOrignY;
}

bool KibTopicDetailViewController::inputViewInputText(const std::string& text) {
    // The field is not cleared here. What clearWhenSent returns goes along with the text, leaving
    // the clearing to the sending helper; without a bar there is nothing to clear.
    return replies_->sendText(text, inputView_ ? inputView_->clearWhenSent(text) : nullptr);
}

void KibTopicDetailViewController::inputViewEndRecordingWithPath(const std::string& path,
                                                                 const std::string& duration) {
    replies_->sendVoice(path, duration);
}

// This only opens the picker. The chosen photo comes back through pickedImageWithImagePath, which
// sends it straight away.
void KibTopicDetailViewController::inputViewPickImageWithSourceType(std::int64_t type) {
    pickImageWithSourceType(static_cast<platform::ImagePickerControllerSourceType>(type), false);
}

void KibTopicDetailViewController::pickedImageWithImagePath(const std::string& path) {
    replies_->sendPicture(path);
}

// The table starts at y = 0, so the bar's new top is also the table's new height: a bar moved from
// 372 to 156 leaves a table 156 points high. An unchanged height starts no animation.
void KibTopicDetailViewController::inpuViewMoveToOrignY(double y, double duration) {
    auto frame = detailTable_->frame();
    if (y == frame.size.height) return;
    frame.size.height = y;
    // The animation captures the table and frame by value, so it does not depend on the page still
    // existing.
    auto table = detailTable_;
    platform::View::animateWithDuration(duration, [table, frame] { table->setFrame(frame); });
}
