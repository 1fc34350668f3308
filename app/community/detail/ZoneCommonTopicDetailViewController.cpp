/*
 * Shows one topic and its reviews in a table, with a reply bar at the foot. The topic is the front
 * entry of topics_; setTopic or setTopicId replaces it and then asks for its detail and its
 * reviews. Three helpers made in the constructor handle review paging, replies, and praise and
 * collect, and work on the page's state through callbacks. A detail that arrives passes through
 * detailArrived to resetTopic, which swaps the topic and redraws its row. Leaving the page cancels
 * the detail request, has the helpers cancel theirs and hands the topic back to the delegate. The
 * modified page at the end uses another detail request and keeps the flags already shown.
 */
#include "app/community/detail/ZoneCommonTopicDetailViewController.h"
#include "app/framework/base/KibPageFit.h"

#include <utility>

#include "app/community/ZoneHTTPEngine.h"
#include "app/community/ZoneMenuManager.h"
#include "app/community/cells/WyxCircleTopicCell.h"
#include "app/community/cells/ZoneCellCooker.h"
#include "app/community/detail/WyxCircleReviewHeaderView.h"
#include "app/community/detail/ZoneTopicReplies.h"
#include "app/community/model/ZonePage.h"
#include "app/community/model/ZoneReview.h"
#include "app/community/model/ZoneReviewList.h"
#include "app/community/model/ZoneTopic.h"
#include "app/community/pages/ZoneTopicSocialActions.h"
#include "app/composer/input/JixInputView.h"
#include "app/framework/base/TemplateRefusal.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "app/gateway/model/KibUser.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusOverlay.h"

namespace {

constexpr const char* kTopicCellIdentifier = "ZoneTopicCell";
constexpr const char* kReviewCellIdentifier = "ZoneReviewCell";
constexpr long kTopicSection = 0;
constexpr long kReviewSection = 1;
// The table's smallest header that still counts as one.
constexpr double kNoHeader = 4.9406564584124654e-324;

std::string commonTopicDetailPageTextOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

platform::IndexPath topicRow() {
    return platform::IndexPath::indexPathForRow(0, kTopicSection);
}

}  // namespace

// The list starts with an empty topic, so its front entry exists before a topic is set. The
// callbacks capture the page directly, as the page owns the helpers that hold them.
ZoneCommonTopicDetailViewController::ZoneCommonTopicDetailViewController()
    : topics_{std::make_shared<ZoneTopic>()} {
    ZoneReviewPages<ZoneReview, ZoneReviewList>::Host pages;
    // The ids are read when a page is fetched, not when this callback is made, so a topic set
    // later is the one asked for.
    pages.fetch = [this](const std::shared_ptr<ZonePage>& page, auto arrived, auto failed) {
        return ZoneHTTPEngine::sharedEngine()->getReviewListWithTopicId(
            platform::Json::text(topic()->topicId()), page,
            platform::Json::text(topic()->trainingId()), std::move(arrived), std::move(failed));
    };
    // The reply's "回复成功" stays its second; any busy text goes.
    pages.arrived = [this] {
        // The flag covers one arrival: replySent sets it and reloads, the answer clears it and
        // leaves the overlay, and the next arrival dismisses as usual.
        if (!std::exchange(replyAnnounced_, false)) platform::StatusOverlay::dismiss();
    };
    pages.errorFrame = [this] { return view()->frame(); };
    reviews_ = std::make_unique<ZoneReviewPages<ZoneReview, ZoneReviewList>>(*this, kReviewSection,
                                                                             std::move(pages));
    // Replies read the topic and the reviews through these callbacks, and report back through
    // replySent and reviewRemoved, which bring the table into line.
    replies_ = std::make_unique<ZoneTopicReplies>(ZoneTopicReplies::Host{
        [this] { return topic(); },
        [this]() -> ZoneTopicReplies::Reviews& { return reviews_->reviews(); }, nullptr,
        [this] { replySent(); }, [this](std::size_t position) { reviewRemoved(position); }});
    // The actions work on a list of topics, so they get this page's list of one by reference. The
    // position they report is ignored because the whole table is reloaded.
    actions_ = std::make_unique<ZoneTopicSocialActions>(ZoneTopicSocialActions::Host{
        [this]() -> std::vector<std::shared_ptr<ZoneTopic>>& { return topics_; },
        [this](std::size_t) {
            // The table is made in initView, so it may not exist yet when an action reports.
            if (detailTable_) detailTable_->reloadData();
        },
        nullptr});
}

ZoneCommonTopicDetailViewController::~ZoneCommonTopicDetailViewController() {
    // The observer's callback holds the page's raw pointer, so it must not outlive the page.
    // viewWillDisappear takes it off too, but a page can be destroyed without having been on
    // screen.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// The navigation bar reads isPresent_, so a value set before loading is used here; one set later
// rebuilds the bar through setIsPresent.
void ZoneCommonTopicDetailViewController::viewDidLoad() {
    ZoneTopicTemplateViewController::viewDidLoad();
    initNavgationBar();
    initView();
    observeDismiss();
}

void ZoneCommonTopicDetailViewController::observeDismiss() {
    observingDismiss_ = true;
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kDismissNotification, nullptr,
        [this](const platform::Notification&) { didDoneButtonClicked(); });
}

void ZoneCommonTopicDetailViewController::initView() {
    const auto screen = platform::Screen::mainScreen().bounds().size;
    // The page as it stands under the status and navigation bars; wherever its owner places
    // it, the reply bar stays at its foot and the table above it.
    KibPageFit::standBelowBars(*view());
    // The table ends at the screen's height less kBottomSpace, exactly where the reply bar begins.
    // When the view changes size, the table takes up the change and the bar keeps its distance
    // from the foot.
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
    // The pager needs the table, so this comes after the table is made.
    reviews_->setTable(detailTable_);
    inputView_ =
        JixInputView::initWithFrame({0, screen.height - kBottomSpace, kInputWidth, kInputHeight},
                                    platform::WeakRef<JixInputViewDelegate>(this));
    // The bar may fail to be made. The page then works without it, which is why the other methods
    // check inputView_ before using it.
    if (!inputView_) return;
    inputView_->setAutoresizingMask(platform::autoresizing::FlexibleTopMargin);
    view()->addSubview(inputView_);
}

void ZoneCommonTopicDetailViewController::setIsPresent(bool isPresent) {
    isPresent_ = isPresent;
    initNavgationBar();
}

void ZoneCommonTopicDetailViewController::setTopic(const std::shared_ptr<ZoneTopic>& topic) {
    // A null topic is ignored and the current one stays.
    if (!topic) return;
    // The topic goes in before the requests, which read its id from topic(). It stays on show
    // until the full detail arrives.
    topics_.front() = topic;
    getTopicDetail();
    ZoneCellCooker::cookTopic(*topic);
    getReviewList();
}

void ZoneCommonTopicDetailViewController::setTopicId(const std::string& topicId) {
    // Just the id is known here, so the page stands on an otherwise empty topic until the detail
    // fills it.
    auto topic = std::make_shared<ZoneTopic>();
    topic->setTopicId(topicId);
    topics_.front() = topic;
    getTopicDetail();
    getReviewList();
}

void ZoneCommonTopicDetailViewController::getTopicDetail() {
    requestDetail(false);
}

// Shared by both kinds of page; modified chooses the engine's call. The answer can come after the
// page is gone, so both callbacks hold it weakly. An answer without a topic is dropped.
void ZoneCommonTopicDetailViewController::requestDetail(bool modified) {
    platform::WeakRef<ZoneCommonTopicDetailViewController> weak(this);
    auto done = [weak](const std::shared_ptr<ZoneTopic>& topic) {
        if (auto page = weak.lock(); page && topic) page->detailArrived(topic);
    };
    // A topic the server refuses (one that does not exist) says so instead of a blank page.
    auto refused = [weak](const OrvRequestError& error) {
        if (auto page = weak.lock()) TemplateRefusal::show(*page, error);
    };
    auto engine = ZoneHTTPEngine::sharedEngine();
    const auto id = platform::Json::text(topic()->topicId());
    // Kept so that viewWillDisappear can cancel it.
    getTopicDetailRequest_ = modified ? engine->getTopicDetailModifiedWithTopicId(id, done, refused)
                                      : engine->getTopicDetailWithTopicId(id, done, refused);
}

void ZoneCommonTopicDetailViewController::detailArrived(const std::shared_ptr<ZoneTopic>& topic) {
    platform::StatusOverlay::dismiss();
    resetTopic(topic);
}

void ZoneCommonTopicDetailViewController::resetTopic(const std::shared_ptr<ZoneTopic>& fresh) {
    if (!fresh) return;
    hideEmptyView();
    // The detail may come without its forum. The id and name of the topic on show are then carried
    // over, since openForum does nothing without an id. This has to happen before the front entry
    // is replaced, as topic() still gives the old one here.
    if (commonTopicDetailPageTextOf(fresh->forumId()).empty()) {
        fresh->setForumId(topic()->forumId());
        fresh->setForumName(topic()->forumName());
    }
    topics_.front() = fresh;
    // Cooked before the row is reloaded, because the reload asks ZoneCellCooker for the row's
    // height.
    ZoneCellCooker::cookTopic(*fresh);
    reloadTopicRow();
}

void ZoneCommonTopicDetailViewController::reloadTopicRow() {
    detailTable_->reloadRowsAtIndexPaths({topicRow()}, platform::TableViewRowAnimation::None);
}

// Used for the first reviews as well as for more of them at the foot of the list; the pager knows
// which page is next.
void ZoneCommonTopicDetailViewController::getReviewList() {
    reviews_->load();
}

// Starts the reviews over from code and puts the table in its refreshing state itself, as no pull
// has done so. Unlike a pull, it does not ask for the topic's detail again.
void ZoneCommonTopicDetailViewController::updateClassList() {
    detailTable_->setIsRefreshing(true);
    reviews_->startOver();
}

void ZoneCommonTopicDetailViewController::loadDataAgain() {
    updateClassList();
}

void ZoneCommonTopicDetailViewController::viewWillDisappear(bool animated) {
    ZoneTopicTemplateViewController::viewWillDisappear(animated);
    platform::StatusOverlay::dismiss();
    reviews_->cancel();
    if (getTopicDetailRequest_) getTopicDetailRequest_->cancel();
    replies_->cancel();
    // A collect withdrawal under way is left to finish, while the other actions are cancelled.
    actions_->cancelAllButCollectWithdrawal();
    // The delegate gets the topic as it now stands, with the index it was opened under, so changes
    // made here can reach the place it came from.
    if (auto delegate = delegate_.lock())
        delegate->ZoneTopicDetailViewControllerUpdateSocialView(topic(), index_);
    if (inputView_) inputView_->endEdit();
    platform::NotificationCenter::defaultCenter().removeObserver(this, kDismissNotification);
    observingDismiss_ = false;
}

std::shared_ptr<ZoneReview> ZoneCommonTopicDetailViewController::reviewAt(
    platform::IndexPath path) const {
    return reviews_->at(path);
}

// Without reviews their section is missing altogether, and its header with it. reviewRemoved
// depends on this when it deletes the last one.
long ZoneCommonTopicDetailViewController::numberOfSectionsInTableView(platform::TableView&) {
    return reviews_->reviews().empty() ? 1 : 2;
}

long ZoneCommonTopicDetailViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                          long section) {
    return section == kTopicSection ? 1 : reviews_->count();
}

std::shared_ptr<platform::TableViewCell>
ZoneCommonTopicDetailViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                     platform::IndexPath path) {
    if (path.section == kTopicSection) {
        auto cell = std::dynamic_pointer_cast<WyxCircleTopicCell>(
            table.dequeueReusableCellWithIdentifier(kTopicCellIdentifier));
        if (!cell) {
            cell = platform::make<WyxCircleTopicCell>(platform::TableViewCellStyle::Subtitle,
                                                      kTopicCellIdentifier);
            cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        }
        // Set on a reused cell as well as a new one, since a cell from the queue carries what it
        // was last given.
        cell->setDelegate(platform::WeakRef<ZoneTopicCellDelegate>(this));
        cell->setTopic(topic(), path, false);
        // The page holds the table, the table its cells, and the cell this callback; a strong
        // reference would close that ring and keep the page alive.
        platform::WeakRef<ZoneCommonTopicDetailViewController> weak(this);
        cell->setClassificationBtnClicked([weak](long) {
            if (auto page = weak.lock()) page->openForum();
        });
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<ZoneReviewCell>(
        table.dequeueReusableCellWithIdentifier(kReviewCellIdentifier));
    if (!cell) {
        cell = platform::make<ZoneReviewCell>(platform::TableViewCellStyle::Subtitle,
                                              kReviewCellIdentifier);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    // A path with no review behind it leaves the cell unfilled; the height method gives such a row
    // 0, so it takes no room.
    if (auto review = reviewAt(path))
        cell->setReview(review, path, platform::WeakRef<ZoneReviewCellDelegate>(this));
    return cell;
}

std::optional<double> ZoneCommonTopicDetailViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    if (path.section == kTopicSection) return ZoneCellCooker::heightForTopic(*topic(), false);
    auto review = reviewAt(path);
    return review ? ZoneCellCooker::heightForReview(*review) : 0;
}

std::optional<double> ZoneCommonTopicDetailViewController::tableView_heightForHeaderInSection(
    platform::TableView&, long section) {
    return section == kReviewSection ? kReviewHeaderHeight : kNoHeader;
}

std::shared_ptr<platform::View>
ZoneCommonTopicDetailViewController::tableView_viewForHeaderInSection(platform::TableView&,
                                                                      long section) {
    if (section != kReviewSection) return nullptr;
    return WyxCircleReviewHeaderView::viewFromXIB();
}

void ZoneCommonTopicDetailViewController::tableView_didSelectRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    // Editing ends first, for the topic's row too. If the review yields a name to address, it is
    // then put before the reply; with no name the bar's text is left alone.
    if (inputView_) inputView_->endEdit();
    auto review = reviewAt(path);
    if (!review) return;
    if (auto name = replies_->addressTo(*review); name && inputView_) inputView_->setPreText(*name);
}

// The page is the table's delegate, so scroll events come here. They have to be passed on, or the
// table's pull to refresh and load more would not follow the finger.
void ZoneCommonTopicDetailViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    detailTable_->tableViewDidScroll(scrollView);
}

void ZoneCommonTopicDetailViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView,
                                                                   bool) {
    detailTable_->tableViewDidEndDragging(scrollView);
}

bool ZoneCommonTopicDetailViewController::respondsTo(
    PullingRefreshTableViewDelegate::Operation) const {
    return true;
}

// A pull renews the topic as well as the reviews, which start again from their first page. Loading
// more, below, asks for reviews alone.
void ZoneCommonTopicDetailViewController::pullingTableViewDidStartRefreshing(
    PullingRefreshTableView&) {
    getTopicDetail();
    reviews_->startOver();
}

void ZoneCommonTopicDetailViewController::pullingTableViewDidStartLoading(
    PullingRefreshTableView&) {
    getReviewList();
}

// A touch on the table puts the keyboard away.
void ZoneCommonTopicDetailViewController::pullingTableViewTouchesBegan(
    const std::vector<platform::Point>&) {
    if (inputView_) inputView_->endEdit();
}

std::optional<double>
ZoneCommonTopicDetailViewController::pullingTableViewRefreshingFinishedDate() {
    return platform::RunLoop::main().now();
}

void ZoneCommonTopicDetailViewController::openForum() {
    auto shown = topic();
    const auto forumId = commonTopicDetailPageTextOf(shown->forumId());
    // Nothing opens when the way to the forum is switched off or the topic has no forum id.
    if (disableGoToForum_ || forumId.empty()) return;
    auto menu = ZoneMenuManager::shared();
    // The circle the shared menu stands in comes first; the topic's own training id is used when
    // the menu has none.
    const auto circleId =
        menu->circleId() ? *menu->circleId() : commonTopicDetailPageTextOf(shown->trainingId());
    // The person is already in this forum, so opening it again would stack the same page.
    if (menu->categoryId() == forumId) return;
    gotoSubCircleWithCircleId(circleId, commonTopicDetailPageTextOf(shown->forumName()), forumId,
                              "");
}

// The bar asks before calling, and these four operations are the ones this page takes.
bool ZoneCommonTopicDetailViewController::respondsTo(
    JixInputViewDelegate::Operation operation) const {
    using Operation = JixInputViewDelegate::Operation;
    return operation == Operation::InputViewInputText ||
           operation == Operation::InputViewEndRecordingWithPath ||
           operation == Operation::InputViewPickImageWithSourceType ||
           operation == Operation::InpuViewMoveToOrignY;
}

bool ZoneCommonTopicDetailViewController::inputViewInputText(const std::string& text) {
    // The bar's clearing step goes along with the text, so the reply decides when it runs. Without
    // a bar there is nothing to clear.
    return replies_->sendText(text, inputView_ ? inputView_->clearWhenSent(text) : nullptr);
}

void ZoneCommonTopicDetailViewController::inputViewEndRecordingWithPath(
    const std::string& path, const std::string& duration) {
    replies_->sendVoice(path, duration);
}

// This sends nothing; a chosen picture reaches the replies through pickedImageWithImagePath.
void ZoneCommonTopicDetailViewController::inputViewPickImageWithSourceType(std::int64_t type) {
    pickImageWithSourceType(static_cast<platform::ImagePickerControllerSourceType>(type), false);
}

void ZoneCommonTopicDetailViewController::pickedImageWithImagePath(const std::string& path) {
    replies_->sendPicture(path);
}

// The table begins at 0, so the bar's new top is also the table's new height: a bar moved up to
// 250 leaves a table 250 high. If the height is already right, no animation starts. The animation
// holds the table itself and doesn't need the page.
void ZoneCommonTopicDetailViewController::inpuViewMoveToOrignY(double y, double duration) {
    auto frame = detailTable_->frame();
    if (y == frame.size.height) return;
    frame.size.height = y;
    auto table = detailTable_;
    platform::View::animateWithDuration(duration, [table, frame] { table->setFrame(frame); });
}

void ZoneCommonTopicDetailViewController::replySent() {
    // Set before the reload, whose arrival reads it.
    replyAnnounced_ = true;
    // The count is raised here without asking for the detail again; a count that can't be read
    // starts from 0 and becomes 1. The delegate is told further down, once the new count is in the
    // topic.
    topic()->setReviewCount(platform::Json::integer(topic()->reviewCount()).value_or(0) + 1);
    reviews_->reload();
    detailTable_->scrollToRowAtIndexPath(topicRow(), platform::TableViewScrollPosition::Top, false);
    if (auto delegate = delegate_.lock())
        delegate->ZoneTopicDetailViewControllerUpdateSocialView(topic(), index_);
}

// A topic opened from an app link lives in its own presented navigation: only "完成" (or the
// app going to the background) closes it.
void ZoneCommonTopicDetailViewController::didDoneButtonClicked() {
    // A pushed page ignores both the button's action and the notification.
    if (isPresent_) dismissViewControllerAnimated(true, nullptr);
}

// Differs from the plain page in the request alone; the answer's handling is shared up to
// detailArrived.
void ZoneCommonTopicDetailModifiedViewController::getTopicDetail() {
    requestDetail(true);
}

// The list's own flags stand: the person may have changed them on the list since it loaded.
void ZoneCommonTopicDetailModifiedViewController::detailArrived(
    const std::shared_ptr<ZoneTopic>& fresh) {
    // Copied before resetTopic, which replaces the topic these flags are read from.
    fresh->setVoted(topic()->voted());
    fresh->setCollected(topic()->collected());
    resetTopic(fresh);
}
