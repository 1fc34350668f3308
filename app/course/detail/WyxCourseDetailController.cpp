/*
 * Loads the items of one course and plays the one picked. A fetch goes through a filter to the
 * inherited item list, then to the inherited progress pass, which builds the tabs; opening the
 * chapter tab reports an item back to chooseItem. The video and document players are made on first
 * need, reused for later items of their kind, and swapped by moving one view in front of the
 * other. Both are held weakly here, so each use locks the pointer and copes with a player that is
 * gone.
 */
#include "app/course/detail/WyxCourseDetailController.h"

#include "app/course/model/KibCourse.h"
#include "app/course/model/KibCourseDetail.h"
#include "app/course/players/WyxCourseContentDocController.h"
#include "app/course/players/WyxCourseContentVideoController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "platform/foundation/Json.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/Label.h"

WyxCourseDetailController::WyxCourseDetailController() = default;
WyxCourseDetailController::~WyxCourseDetailController() = default;

void WyxCourseDetailController::viewDidDisappear(bool animated) {
    WyxCourseStudyBaseController::viewDidDisappear(animated);
    if (getCourseDetailRequest_) getCourseDetailRequest_->cancel();
}

// Loads the view before touching the title, because titleLabel() is made in the base class's
// viewDidLoad. The course is stored first, so anything run by that load already sees it. A null
// course or a title without text clears the label.
void WyxCourseDetailController::setCourse(std::shared_ptr<KibCourse> course) {
    course_ = std::move(course);
    (void)view();
    titleLabel()->setText(course_ ? platform::Json::text(course_->title()).value_or("") : "");
}

void WyxCourseDetailController::loadDataAgain() {
    requestCourseDetail();
}

// The callbacks hold the page weakly, so a late reply neither keeps it alive nor reaches it once
// destroyed. With no course the id is passed as nullopt.
void WyxCourseDetailController::requestCourseDetail() {
    platform::WeakRef<WyxCourseDetailController> weakSelf(this);
    const auto courseId = course_ ? platform::Json::text(course_->courseId()) : std::nullopt;
    getCourseDetailRequest_ = KibHTTPEngine::sharedEngine()->getCourseDetailWithCourseId(
        courseId,
        [weakSelf](const std::vector<std::shared_ptr<KibCourseDetail>>& items) {
            if (auto self = weakSelf.lock()) self->didReceiveItems(items);
        },
        [weakSelf](const OrvRequestError&) {
            if (auto self = weakSelf.lock())
                self->showNetworkErrorWithFrame(self->view()->bounds());
        });
}

// Keeps video and document items in reply order and drops null ones, so later code may dereference
// each item. Indexes count the kept list: a reply of video, null, other type, document gives the
// video 0 and the document 1. Progress is requested only for a non-empty list.
void WyxCourseDetailController::didReceiveItems(
    const std::vector<std::shared_ptr<KibCourseDetail>>& items) {
    std::vector<std::shared_ptr<KibCourseDetail>> kept;
    for (const auto& item : items) {
        if (!item) continue;
        const auto type = item->type();
        if (type == KibCourseDetail::kVideoType || type == KibCourseDetail::kDocumentType) {
            kept.push_back(item);
        }
    }
    setDetailCourses(std::move(kept));
    hideNetworkErrorView();
    if (!detailCourses().empty()) return requestCourseDetailProgress();
    showNoItems(kNoItems);
}

std::string WyxCourseDetailController::introText() const {
    return course_ ? platform::Json::text(course_->courseDescription()).value_or("") : "";
}

// Keys the saved index by course id. An empty key makes the base class neither read nor write an
// index.
std::string WyxCourseDetailController::playIndexKey() const {
    return course_ ? platform::Json::text(course_->courseId()).value_or("") : std::string();
}

template <class Player>
std::shared_ptr<Player> WyxCourseDetailController::makeCoursePlayer() {
    auto player = makePlayer<Player>();
    player->setCourse(course_);
    return player;
}

void WyxCourseDetailController::chooseItem(std::uint64_t index,
                                           const std::shared_ptr<KibCourseDetail>& item) {
    savePlayIndex(index);
    if (item->type() == KibCourseDetail::kVideoType) {
        auto video = rightVideoVC_.lock();
        if (!video) rightVideoVC_ = video = makeCoursePlayer<WyxCourseContentVideoController>();
        // Ends the session of the item still loaded; it has to come before setCourseDetail, which
        // replaces that item.
        video->shouldNoteEndTime();
        video->setCourseDetail(item);
        contentView()->bringSubviewToFront(video->view().get());
    } else if (item->type() == KibCourseDetail::kDocumentType) {
        auto document = rightDocVC_.lock();
        if (!document) rightDocVC_ = document = makeCoursePlayer<WyxCourseContentDocController>();
        document->setCourseDetail(item);
        // The video player stays alive behind the document, so its session is ended here rather
        // than by its removal.
        if (auto video = rightVideoVC_.lock()) video->shouldNoteEndTime();
        contentView()->bringSubviewToFront(document->view().get());
    }
    platform::AnalyticsClient::shared().event(kEvent,
                                              platform::Json::text(item->name()).value_or(""));
}

std::shared_ptr<WyxCourseContentBaseViewController> WyxCourseDetailController::sessionPlayer()
    const {
    // Only the video player runs a session here; the document player sends as its pages close.
    return rightVideoVC_.lock();
}

void WyxCourseDetailController::dismissBtnClicked() {
    // The page's own button ends the session while the page still shows; the other ways out end
    // it as the page leaves, and find nothing open after this.
    if (auto video = rightVideoVC_.lock()) video->shouldNoteEndTime();
    leave();
}
