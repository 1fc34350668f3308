/*
 * Loads an online course in steps and shows the chosen item in the player for its type. reloadData
 * empties the list and asks for the items, cookData keeps the playable ones, and getCourseInfos
 * then asks for the introduction, whose answer starts the progress request. chooseItem ends the
 * running player's session before it hands the new item over, and a video played to its end leads
 * through playNext to the next choice. The request callbacks hold the page weakly, so an answer
 * that comes after the page is gone does nothing.
 */
#include "app/course/online/WyxRevCourseViewController.h"

#include "app/course/detail/WyxCourseDetailDirectoryViewController.h"
#include "app/course/model/KibCourseDetail.h"
#include "app/course/online/WyxRevCourseContentDocController.h"
#include "app/course/online/WyxRevCourseContentVideoController.h"
#include "app/course/online/WyxRevCourseContentWebController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/session/extensions/UIViewController_Extension.h"
#include "app/training/model/WyxRevClass.h"
#include "app/training/model/WyxRevClassDetail.h"
#include "app/training/model/WyxRevTask.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusOverlay.h"

namespace {

// chooseItem has a case for exactly these types. A type added here alone would be listed but open
// no player.
bool isPlayable(long long type) {
    return type == KibCourseDetail::kVideoType || type == KibCourseDetail::kDocumentType ||
           type == KibCourseDetail::kWebType || type == KibCourseDetail::kWebPageType;
}

}  // namespace

WyxRevCourseViewController::WyxRevCourseViewController() = default;
WyxRevCourseViewController::~WyxRevCourseViewController() = default;

void WyxRevCourseViewController::setTask(std::shared_ptr<WyxRevTask> task) {
    task_ = std::move(task);
    (void)view();
    // The view is loaded by the line above, so the label is there to be set. Without a task the
    // title is emptied.
    titleLabel()->setText(task_ ? platform::Json::text(task_->name()).value_or("") : "");
}

std::string WyxRevCourseViewController::playIndexKey() const {
    // The task's id itself, as the index was always kept.
    return task_ ? platform::Json::text(task_->taskId()).value_or("") : std::string();
}

// Empty until a detail is set from outside or made by takeCourseInfo.
std::string WyxRevCourseViewController::introText() const {
    return classDetail_ ? platform::Json::text(classDetail_->courseInfo()).value_or("") : "";
}

// Asked as the page starts to leave, while it can still tell whether it leaves its stack.
void WyxRevCourseViewController::viewWillDisappear(bool animated) {
    WyxCourseStudyBaseController::viewWillDisappear(animated);
    // A page that is only covered by another stops here and leaves the navigation bar as it is.
    if (!UIViewController_Extension::willBePopped(*this)) return;
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void WyxRevCourseViewController::viewDidDisappear(bool animated) {
    WyxCourseStudyBaseController::viewDidDisappear(animated);
    if (courseInfoReq_) courseInfoReq_->cancel();
    // A cancelled request cannot be relied on to take its overlay down.
    platform::StatusOverlay::dismiss();
}

void WyxRevCourseViewController::reloadData() {
    // Emptied first, so that the items of an earlier load do not stand while the new answer is
    // awaited.
    setDetailCourses({});
    getCourseDetail();
}

void WyxRevCourseViewController::failed(const char* text) {
    showNetworkErrorWithFrame(view()->bounds());
    platform::StatusOverlay::showInfoWithStatus(text);
}

void WyxRevCourseViewController::getCourseDetail() {
    platform::StatusOverlay::showWithStatus(kLoadingItems);
    platform::WeakRef<WyxRevCourseViewController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->getCourseDetailWithCourseId(
        task_ ? platform::Json::text(task_->resId()) : std::nullopt,
        [weakSelf](const std::vector<std::shared_ptr<KibCourseDetail>>& items) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->cookData(items);
            self->hideNetworkErrorView();
        },
        [weakSelf](const OrvRequestError&) {
            if (auto self = weakSelf.lock()) self->failed(kItemsFailed);
        }));
}

// Drops null items and types without a player. Saved play indexes count within the kept list: of a
// video, an unknown type and a document, the document has index 1, not 2.
void WyxRevCourseViewController::cookData(
    const std::vector<std::shared_ptr<KibCourseDetail>>& items) {
    std::vector<std::shared_ptr<KibCourseDetail>> kept;
    for (const auto& item : items) {
        if (item && isPlayable(item->type())) kept.push_back(item);
    }
    setDetailCourses(std::move(kept));
    // With nothing to play, neither the introduction nor the progress is asked for.
    if (!detailCourses().empty()) return getCourseInfos();
    showNoItems(kNoItems);
    platform::StatusOverlay::dismiss();
}

void WyxRevCourseViewController::getCourseInfos() {
    platform::StatusOverlay::showWithStatus(kLoadingIntro);
    const auto resId = task_ ? platform::Json::text(task_->resId()) : std::nullopt;
    platform::WeakRef<WyxRevCourseViewController> weakSelf(this);
    // The call takes a list of ids; one is sent here, and takeCourseInfo reads the first element
    // of the answer. The request is kept so that viewDidDisappear can cancel it.
    courseInfoReq_ = KibHTTPEngine::sharedEngine()->online_revise_getCourseDetailWithCourseIds(
        {resId.value_or("")},
        [weakSelf](const KibPayload::Answer& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->takeCourseInfo(reply);
            // Progress waits for the introduction's answer; failed() does not ask for it.
            self->requestCourseDetailProgress();
            // The progress answers arrive without an overlay.
            platform::StatusOverlay::dismiss();
        },
        [weakSelf](const OrvRequestError&) {
            if (auto self = weakSelf.lock()) self->failed(kIntroFailed);
        });
}

// An answer that is missing, empty, not an array or without "content" in its first element gives
// the text kNoIntro. An existing detail is changed in place, so others who share it see the new
// introduction.
void WyxRevCourseViewController::takeCourseInfo(const KibPayload::Answer& reply) {
    const nlohmann::json* content = nullptr;
    if (reply && reply->is_array() && !reply->empty())
        content = platform::Json::member((*reply)[0], "content");
    if (!classDetail_) classDetail_ = std::make_shared<WyxRevClassDetail>();
    classDetail_->setCourseInfo(content ? *content : nlohmann::json(kNoIntro));
}

// Returns the player that held still points to, or makes a new one when there is none or the last
// one is gone, so items of one type share a player.
template <class Player>
std::shared_ptr<Player> WyxRevCourseViewController::player(std::weak_ptr<Player>& held) {
    auto made = held.lock();
    // made is assigned before held, so a strong pointer keeps the new player alive until the
    // caller has it; held alone would not.
    if (!made) held = made = makePlayer<Player>();
    return made;
}

void WyxRevCourseViewController::showPlayer(
    const std::shared_ptr<WyxCourseContentBaseViewController>& player,
    const std::shared_ptr<KibCourseDetail>& item) {
    player->setCourseDetail(item);
    contentView()->bringSubviewToFront(player->view().get());
    // Remembered so that the next chooseItem can end this player's session.
    currentVC_ = player;
}

void WyxRevCourseViewController::chooseItem(std::uint64_t index,
                                            const std::shared_ptr<KibCourseDetail>& item) {
    savePlayIndex(index);
    // This must come before the new item is handed over. Players are reused, and the web player
    // adds its minutes to the item it holds at that moment, so a later call would credit the wrong
    // one.
    if (auto current = currentVC_.lock()) current->shouldNoteEndTime();
    switch (item->type()) {
        case KibCourseDetail::kVideoType: {
            auto video = player(videoVC_);
            platform::WeakRef<WyxRevCourseViewController> weakSelf(this);
            // The weak reference keeps the player's callback from holding the page alive.
            video->setPlayEnded([weakSelf] {
                if (auto self = weakSelf.lock()) self->playNext();
            });
            return showPlayer(video, item);
        }
        case KibCourseDetail::kDocumentType:
            return showPlayer(player(docVC_), item);
        case KibCourseDetail::kWebType:
        case KibCourseDetail::kWebPageType:
            return showPlayer(player(webVC_), item);
        // cookData keeps no item of another type.
        default:
            return;
    }
}

void WyxRevCourseViewController::playNext() {
    const auto count = detailCourses().size();
    const auto index = savedPlayIndex();
    // With 3 items and a saved index of 1, item 2 is chosen; from 2 nothing follows, as the course
    // does not start over.
    if (count == 0 || index + 1 >= count || !dicVC()) return;
    savePlayIndex(index + 1);
    dicVC()->userPressSelectIndex(index + 1);
}

void WyxRevCourseViewController::dismissBtnClicked() {
    leave();
}
