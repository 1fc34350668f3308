/*
 * Fills a class's topic board from the server page by page, answers what happens on its rows and
 * posts new topics. Choosing a board builds the table and asks for a page; topicsArrived then
 * replaces or extends topics_, depending on the table's refreshing flag. A fresh list therefore
 * needs paging_ restarted and that flag set before the answer comes. Row events carry an index
 * path, which topicAt resolves against topics_ as it stands at that moment. A voice clip goes from
 * recording through upload and uploaded to createTopic, and a successful post leads to a reload,
 * not to a local insert.
 */
#include "app/community/board/KibTopicViewController.h"

#include <algorithm>

#include "app/community/KibClassDataBase.h"
#include "app/community/board/CellCooker.h"
#include "app/community/board/KibTopicCell.h"
#include "app/community/board/KibTopicPraise.h"
#include "app/community/model/KibTopic.h"
#include "app/community/model/KibTopicList.h"
#include "app/community/model/ZonePage.h"
#include "app/community/pages/ZoneVoicePost.h"
#include "app/composer/KibVoiceInputView.h"
#include "app/composer/model/KibAttachment.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/base/KibPageFit.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibUploadResult.h"
#include "app/gateway/model/KibUser.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/session/UserDefault.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusOverlay.h"

namespace {

// The message code that makes topicsFailed show the network error view in place of the short error
// overlay.
constexpr long long kNoNetwork = -123456;

std::string localized(const char* key) {
    return platform::Bundle::main().localizedStringForKey(key, key);
}

bool hasCamera() {
    return platform::ImagePickerController::isSourceTypeAvailable(
        platform::ImagePickerControllerSourceType::Camera);
}

}  // namespace

// The praise helper gets callbacks instead of a copy of the list, so it works on topics_ as it is
// when a praise is handled. Both callbacks hold the bare page pointer, which is why the helper
// belongs to the page and must not outlive it.
KibTopicViewController::KibTopicViewController()
    : praise_(std::make_unique<KibTopicPraise>(
          KibTopicPraise::Host{[this]() -> KibTopicPraise::Topics& { return topics_; },
                               [this](std::size_t row) { reloadRow(row); }, true})) {}

// Defined here, where KibTopicPraise is a complete type; the header only declares it, and a
// unique_ptr cannot delete an incomplete type.
KibTopicViewController::~KibTopicViewController() = default;

void KibTopicViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    initData();
}

void KibTopicViewController::initData() {
    topics_.clear();
    paging_ = ZoneListPaging();
}

void KibTopicViewController::setCourseId(const std::string& courseId) {
    // The id is stored before the list is emptied, and nothing is requested yet: the old class's
    // topics go at once, while the new ones wait for setTopicRequestType.
    courseId_ = courseId;
    initData();
}

void KibTopicViewController::setTopicRequestType(const std::string& board) {
    // The board comes first because isForum, the bar's layout and the request all read it. The
    // table is marked as refreshing before the request goes out, so that the answer replaces
    // cached topics; without the mark, page 1 would be added below them.
    topicRequestType_ = board;
    if (isForum()) readCache();
    initView();
    topicTable_->setIsRefreshing(true);
    getTopicList();
}

// The cached first page shows until the first answer; a damaged or missing row shows nothing.
void KibTopicViewController::readCache() {
    auto database = KibClassDataBase::sharedDatabase();
    // The insert comes before the read because the cache file's update statement changes existing
    // rows only, and writeFirstPageBack later depends on a row with this class id.
    database->insertCourseIdInBackground(courseId_);
    if (auto cached = database->getCourseWithCourseId(courseId_))
        for (const auto& topic : *cached)
            if (topic) topics_.push_back(topic);
}

void KibTopicViewController::initView() {
    // Made again when the board or the role changes, on screen or not: from the page as it
    // stands, so the bar keeps to the page's foot however the page is shown.
    KibPageFit::standBelowBars(*view());
    const auto bounds = view()->bounds();
    // The old table and bar leave the page before new ones are made, otherwise a second call would
    // stack them. The bar pointer is also reset because the broadcast board may return below
    // without making another, and voiceInputView() must then give null.
    if (topicTable_) topicTable_->removeFromSuperview();
    if (voiceInputView_) voiceInputView_->removeFromSuperview();
    voiceInputView_.reset();
    topicTable_ = std::make_shared<PullingRefreshTableView>(
        platform::Rect{0, 0, bounds.width(), bounds.height()}, platform::TableViewStyle::Plain,
        PullingRefreshTableView::kTypeRefreshAndLoadMore,
        platform::WeakRef<PullingRefreshTableViewDelegate>(this));
    topicTable_->setDataSource(this);
    topicTable_->setDelegate(this);
    topicTable_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    topicTable_->setBackgroundColor(platform::Color::colorWithRed(0.937, 0.937, 0.957));
    KibPageFit::fills(*topicTable_);
    view()->addSubview(topicTable_);
    // A lecturer or a trainee reads the broadcast board only.
    if (!isForum() && (userRoleCode_ == 3 || userRoleCode_ == 4)) return;
    // The table gives up 48 points and the bar fills 44 of them: on a page 600 high the table ends
    // at 552 and the bar spans 552 to 596, with 4 points left under it.
    const double top = bounds.height() - kBarHeight;
    topicTable_->setFrame({0, 0, bounds.width(), top});
    voiceInputView_ =
        std::make_shared<KibVoiceInputView>(platform::Rect{0, top, bounds.width(), kBarViewHeight});
    KibPageFit::staysAtFoot(*voiceInputView_);
    if (!isForum()) voiceInputView_->setIsAnnoucement(true);
    voiceInputView_->setDelegate(platform::WeakRef<KibVoiceInputViewDelegate>(this));
    view()->addSubview(voiceInputView_);
}

void KibTopicViewController::getTopicList() {
    // The callbacks hold the page weakly, so an answer that comes after the page is gone is
    // dropped. The page number is read from paging_ at the moment of the call, so any restart has
    // to come before it.
    platform::WeakRef<KibTopicViewController> weak(this);
    getTopicListRequest_ = KibHTTPEngine::sharedEngine()->getTopicListWithClassId(
        courseId_, topicRequestType_, paging_.page(),
        [weak](const std::shared_ptr<KibTopicList>& list) {
            if (auto page = weak.lock()) page->topicsArrived(list);
        },
        [weak](const OrvRequestError& error) {
            if (auto page = weak.lock()) page->topicsFailed(error);
        });
}

void KibTopicViewController::topicsArrived(const std::shared_ptr<KibTopicList>& list) {
    // The flag must be read before tableViewDidFinishedLoading is called below. When refreshing,
    // the old rows go and this answer becomes the whole list; otherwise it is added at the end. A
    // null list adds nothing, so a refresh answered with null ends in the empty view.
    if (topicTable_->isRefreshing()) topics_.clear();
    for (const auto& topic :
         list ? paging_.take(*list) : std::vector<std::shared_ptr<KibTopic>>{}) {
        CellCooker::cookTopic(*topic);
        topics_.push_back(topic);
    }
    // Asked only after take has seen the answer, so that the end is judged with this page counted
    // in.
    topicTable_->setReachedTheEnd(paging_.atEnd());
    showEmptyViewWhen(topics_.empty(), topicTable_->frame(),
                      localized(isForum() ? "NoTopics" : "NoAnnounce"));
    platform::StatusOverlay::dismiss();
    topicTable_->reloadData();
    topicTable_->tableViewDidFinishedLoading();
    hideNetworkErrorView();
}

void KibTopicViewController::topicsFailed(const OrvRequestError& error) {
    // This one code puts the error view over the table's frame and ends here. Any other error
    // shows its message, or an empty text if it has none. In both cases topics_ is left alone, so
    // rows already loaded are kept.
    if (error.messageCode() == kNoNetwork) return showNetworkErrorWithFrame(topicTable_->frame());
    platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""), kListErrorDuration);
    topicTable_->tableViewDidFinishedLoading();
    // Stops further pages from being asked for after a failure; updateClassList and a pull to
    // refresh both set it back to false.
    topicTable_->setReachedTheEnd(true);
    hideNetworkErrorView();
}

void KibTopicViewController::updateClassList() {
    // Paging, the end mark and the refreshing flag are all reset before the request. If the flag
    // were left out, topicsArrived would append the first page to the old rows and show those
    // topics twice.
    paging_.restart();
    topicTable_->setReachedTheEnd(false);
    topicTable_->setIsRefreshing(true);
    getTopicList();
}

void KibTopicViewController::loadDataAgain() {
    updateClassList();
}

void KibTopicViewController::createTopicViewControllerCreateTopicSuccess() {
    updateClassList();
}

void KibTopicViewController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    platform::StatusOverlay::dismiss();
    // The first page is saved from the list as it stands, before the running requests are
    // cancelled. This also happens when a detail or posting page is pushed on top, not just when
    // the board is closed.
    if (isForum()) writeFirstPageBack();
    praise_->cancel();
    // A handle is null until its first request has been made, hence the check.
    for (const auto* request : {&getTopicListRequest_, &createTopicRequest_})
        if (*request) (*request)->cancel();
}

void KibTopicViewController::writeFirstPageBack() {
    // Saves at most one page: with a page size of 20, a list of 45 topics saves the first 20 and a
    // list of 7 saves all 7. An empty list is written too and replaces what the cache held.
    const auto n =
        std::min<std::size_t>(topics_.size(), static_cast<std::size_t>(paging_.pageSize()));
    KibClassDataBase::Topics firstPage(topics_.begin(), topics_.begin() + static_cast<long>(n));
    KibClassDataBase::sharedDatabase()->updateCourseIdInBackground(courseId_, firstPage);
}

std::shared_ptr<KibTopic> KibTopicViewController::topicAt(platform::IndexPath path) const {
    // Rows can outlive the list they were shown for, since a refresh may shorten it. With 20
    // topics, rows 0 to 19 give a topic, while -1 and 20 give null. The sign is tested before the
    // cast, which would turn -1 into a huge number. The section is ignored, as the table has just
    // one.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= topics_.size()) return nullptr;
    return topics_[static_cast<std::size_t>(path.row)];
}

void KibTopicViewController::reloadRow(std::size_t row) {
    // The row is not checked here, so a caller must know that it still exists, as
    // topicDetailViewControllerShouldReloadIndexPath makes sure through topicAt.
    topicTable_->reloadRowsAtIndexPaths(
        {platform::IndexPath::indexPathForRow(static_cast<long>(row), 0)},
        platform::TableViewRowAnimation::None);
}

long KibTopicViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(topics_.size());
}

std::shared_ptr<platform::TableViewCell> KibTopicViewController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    // The cast gives null both when no cell is waiting for reuse and when the cell is of another
    // class; either way a new one is made.
    auto cell = std::dynamic_pointer_cast<KibTopicCell>(
        table.dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell) {
        cell =
            platform::make<KibTopicCell>(platform::TableViewCellStyle::Subtitle, kReuseIdentifier);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    // Set on reused cells as well as new ones, with the topic and path, because the cell reports
    // its events with the path it was last given.
    cell->setDelegate(platform::WeakRef<KibTopicCellDelegate>(this));
    if (auto topic = topicAt(path)) cell->setTopic(topic, path, true);
    return cell;
}

std::optional<double> KibTopicViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    auto topic = topicAt(path);
    // A row whose topic is gone gets height 0.
    return topic ? CellCooker::heightForTopic(*topic, true) : 0;
}

void KibTopicViewController::tableView_didSelectRowAtIndexPath(platform::TableView&,
                                                               platform::IndexPath path) {
    pushTopicDetailViewAtIndexPath(path, false);
}

void KibTopicViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    // The page is the table's scroll delegate, so the table learns of scrolling and released drags
    // only if they are passed on here and in scrollViewDidEndDragging; its pull gestures depend on
    // both.
    topicTable_->tableViewDidScroll(scrollView);
}

void KibTopicViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
    topicTable_->tableViewDidEndDragging(scrollView);
}

bool KibTopicViewController::respondsTo(
    PullingRefreshTableViewDelegate::Operation operation) const {
    using Op = PullingRefreshTableViewDelegate::Operation;
    return operation == Op::DidStartRefreshing || operation == Op::DidStartLoading ||
           operation == Op::RefreshingFinishedDate;
}

void KibTopicViewController::pullingTableViewDidStartRefreshing(PullingRefreshTableView&) {
    // Restarted before the request so that it starts from the beginning. The refreshing flag is
    // not set here, unlike in updateClassList: the pull began in the table, which keeps that flag
    // itself.
    paging_.restart();
    topicTable_->setReachedTheEnd(false);
    getTopicList();
}

void KibTopicViewController::pullingTableViewDidStartLoading(PullingRefreshTableView&) {
    // No restart, so the request takes the page paging_ has reached and topicsArrived adds it
    // below the present rows.
    getTopicList();
}

std::optional<double> KibTopicViewController::pullingTableViewRefreshingFinishedDate() {
    return platform::RunLoop::main().now();
}

bool KibTopicViewController::respondsTo(KibTopicCellDelegate::Operation operation) const {
    // Every row event is answered except collecting, for which this page has no handler.
    return operation != KibTopicCellDelegate::Operation::Collect;
}

void KibTopicViewController::topicCellHeadIconClickedAtIndexPath(platform::IndexPath path) {
    auto topic = topicAt(path);
    // A topic without a creator opens no card; a creator without a user id opens one with an empty
    // id.
    if (!topic || !topic->creator()) return;
    showCardWithUser(platform::Json::text(topic->creator()->userId()).value_or(""),
                     navigationController());
}

void KibTopicViewController::topicCellPraiseTopicAtIndexPath(platform::IndexPath path) {
    praiseTopicAtIndexPath(path);
}

void KibTopicViewController::topicCellCreateReviewAtIndexPath(platform::IndexPath path) {
    pushTopicDetailViewAtIndexPath(path, false);
}

void KibTopicViewController::topicCellClickedAttachmentAtIndex(long long index,
                                                               platform::IndexPath path) {
    auto topic = topicAt(path);
    // A negative index is refused before the cast to an unsigned type, where -1 would become the
    // largest possible index.
    if (!topic || !topic->attachments() || index < 0) return;
    showAttachments(*topic->attachments(), static_cast<std::size_t>(index));
}

void KibTopicViewController::praiseTopicAtIndexPath(platform::IndexPath path) {
    praise_->praise(topicAt(path));
}

void KibTopicViewController::topicDetailViewControllerShouldReloadIndexPath(
    platform::IndexPath path) {
    // The list may have been reloaded while the detail page was open, so the row is redrawn only
    // if it still has a topic.
    if (topicAt(path)) reloadRow(static_cast<std::size_t>(path.row));
}

void KibTopicViewController::pushTopicDetailViewAtIndexPath(platform::IndexPath path,
                                                            bool beginEditing) {
    auto topic = topicAt(path);
    auto* navigation = navigationController();
    if (!topic || !navigation) return;
    // Noted only once a topic and a navigation controller are known to exist, so it names the last
    // row whose detail was really opened. The same path goes along as "index", which lets the
    // detail page say which row to reload.
    selectedIndex_ = path;
    KibPageLinks links;
    links.listener = platform::sharedFrom(this);
    // The detail works on the row's own topic: what is done there shows in the row.
    links.model = topic;
    auto detail = KibPageRegistry::shared().pageWithClassName(
        kDetailPage,
        {{"topic", topic->dictionary()},
         {"beginEditing", beginEditing},
         {"index", {{"section", path.section}, {"row", path.row}}}},
        links);
    navigation->pushViewController(detail, true);
}

bool KibTopicViewController::respondsTo(KibVoiceInputViewDelegate::Operation) const {
    return true;
}

void KibTopicViewController::voiceInputViewClickedCamera() {
    // The order of the buttons matters: actionSheet_clickedButtonAtIndex tells them apart by
    // position alone.
    std::vector<std::string> buttons;
    if (hasCamera()) buttons.push_back("拍照");
    buttons.push_back("从手机相册选择");
    auto sheet = std::make_shared<platform::ActionSheet>(
        "", platform::WeakRef<platform::ActionSheetDelegate>(this), "取消", std::nullopt, buttons);
    sheet->showInView(view().get());
}

void KibTopicViewController::actionSheet_clickedButtonAtIndex(platform::ActionSheet&, long index) {
    using Source = platform::ImagePickerControllerSourceType;
    // Must follow the same camera test as the sheet. With a camera, 0 is the camera and 1 the
    // photo library; without one, the album button moves up to 0. Other indexes do nothing.
    if (hasCamera()) {
        if (index == 0) pickImageWithSourceType(Source::Camera, false);
        if (index == 1) pickImageWithSourceType(Source::PhotoLibrary, false);
    } else if (index == 0) {
        pickImageWithSourceType(Source::SavedPhotosAlbum, false);
    }
}

void KibTopicViewController::pickedImageWithImagePath(const std::string& path) {
    openCreationPage(path);
}

void KibTopicViewController::voiceInputViewClickedTextButton() {
    openCreationPage(std::nullopt);
}

void KibTopicViewController::openCreationPage(const std::optional<std::string>& photoPath) {
    auto* navigation = navigationController();
    if (!navigation) return;
    KibPageArguments arguments{{"topicRequestType", topicRequestType_}, {"courseId", courseId_}};
    // The key is present only when a photo was picked; the text button opens the same page without
    // it.
    if (photoPath) arguments["photoPath"] = *photoPath;
    KibPageLinks links;
    // As listener, this page is told of a successful post through
    // createTopicViewControllerCreateTopicSuccess and then reloads its list.
    links.listener = platform::sharedFrom(this);
    navigation->pushViewController(
        KibPageRegistry::shared().pageWithClassName(kCreatePage, arguments, links), true);
}

void KibTopicViewController::voiceInputViewEndRecordingWithPath(const std::string& path,
                                                                const std::string& duration) {
    // Stored before the upload starts, because uploadResourceWithPath hands attachmentNew_ to the
    // upload as the clip that belongs to the file.
    attachmentNew_ = ZoneVoicePost::clipWithPath(path, duration);
    uploadResourceWithPath(path, attachmentNew_->uploadFileType());
}

void KibTopicViewController::uploadResourceWithPath(const std::string& path,
                                                    const std::string& type) {
    uploadResourceRequest_ = ZoneVoicePost::upload(
        path, type, attachmentNew_, platform::WeakRef<platform::Object>(this),
        [this](const std::shared_ptr<KibAttachment>& clip,
               const std::shared_ptr<KibUploadResult>& result) { uploaded(clip, result); });
}

void KibTopicViewController::uploaded(const std::shared_ptr<KibAttachment>& clip,
                                      const std::shared_ptr<KibUploadResult>& result) {
    // Without a clip or an upload result nothing is posted. The clip handed in is used, not
    // attachmentNew_, which a later recording may have replaced by now.
    if (!clip || !result) return;
    auto topic = std::make_shared<KibTopic>();
    topic->setTopicId("0");
    topic->setReviewCount(0);
    topic->setVoteCount(0);
    // Seconds become milliseconds, multiplied before the cast so that the fraction survives:
    // 1000.25 seconds gives 1000250, where casting first would give 1000000.
    topic->setCreatedTime(static_cast<long long>(platform::RunLoop::main().now() * 1000));
    auto creator = std::make_shared<KibUser>();
    creator->setUserId(UserDefault::sharedUser()->userId().value_or(""));
    topic->setCreator(creator);
    topic->setIsPost(!isForum());
    topic->setVoted(false);
    topic->setHasAttachment(true);
    topic->setTopicType("01");
    // The clip can be posted only after the upload, since its address and resource id come from
    // the upload's result.
    clip->setAttachmentUrl(result->download_url());
    clip->setResourceId(result->file_id());
    topic->setAttachments(std::vector<std::shared_ptr<KibAttachment>>{clip});
    createTopic(topic);
}

void KibTopicViewController::createTopic(const std::shared_ptr<KibTopic>& topic) {
    // An empty table has no row 0 to scroll to. Otherwise the list jumps to the top, where the
    // reload after a successful post starts.
    if (!topics_.empty())
        topicTable_->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0),
                                            platform::TableViewScrollPosition::Top, false);
    platform::WeakRef<KibTopicViewController> weak(this);
    createTopicRequest_ = KibHTTPEngine::sharedEngine()->createTopic(
        topic, courseId_,
        [weak](const KibHTTPEngine::PostedText&) {
            auto page = weak.lock();
            if (!page) return;
            platform::StatusOverlay::showSuccessWithStatus(localized("PublishSuccess"));
            page->createTopicViewControllerCreateTopicSuccess();
        },
        // A failed post only takes the busy overlay away; the list stays as it is.
        [weak](const OrvRequestError&) {
            if (weak.lock()) platform::StatusOverlay::dismiss();
        });
}
