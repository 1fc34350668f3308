/*
 * Builds the study and progress records of the item held and passes them to the shared
 * KibStudyRecordQueue. The reply to a "start" record brings the trace id that later "trace" and
 * "end" records carry, so "start" has to go first. The item should be set before anything is sent,
 * since a record built without one has type 0 and no resource id. Read-back goes the other way:
 * applyReadBack changes the item passed in, not the one held, and asks the same queue first.
 */
#include "app/course/players/WyxCourseContentBaseViewController.h"

#include <cmath>
#include <cstdio>

#include "app/course/model/KibCourse.h"
#include "app/course/model/KibCourseDetail.h"
#include "app/course/model/KibCourseLearnProgress.h"
#include "app/course/model/KibCourseStatistic.h"
#include "app/course/sync/KibStudyRecordQueue.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UUID.h"
#include "platform/ui/Color.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/View.h"

namespace {

// Replaces the first "%@" only; a format without one comes back unchanged and the value is
// dropped.
std::string withValue(std::string format, const std::string& value) {
    const auto at = format.find("%@");
    if (at != std::string::npos) format.replace(at, 2, value);
    return format;
}

// A missing item and an id that has no text form both give JSON null, so callers have one case to
// test.
nlohmann::json resourceIdOf(const KibCourseDetail* item) {
    if (!item) return nullptr;
    const auto id = platform::Json::text(item->resourceid());
    return id ? nlohmann::json(*id) : nlohmann::json();
}

}  // namespace

WyxCourseContentBaseViewController::WyxCourseContentBaseViewController() = default;
WyxCourseContentBaseViewController::~WyxCourseContentBaseViewController() = default;

void WyxCourseContentBaseViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    view()->setBackgroundColor(pageColor());
    // Subclasses put their content into this container, so their viewDidLoad has to call this one
    // before using it.
    topContainerView_ = std::make_shared<platform::View>(view()->bounds());
    topContainerView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                           platform::autoresizing::FlexibleHeight);
    view()->addSubview(topContainerView_);
}

platform::Color WyxCourseContentBaseViewController::pageColor() const {
    // The course page's black player area shows through.
    return platform::Color::clearColor();
}

void WyxCourseContentBaseViewController::setCourseDetail(std::shared_ptr<KibCourseDetail> detail) {
    courseDetail_ = std::move(detail);
}

std::int64_t WyxCourseContentBaseViewController::nowMillis() {
    return static_cast<std::int64_t>(std::floor(platform::RunLoop::main().now() * 1000.0));
}

std::string WyxCourseContentBaseViewController::numberText(double value) {
    char text[64];
    // The bound keeps the cast to long long in range; NaN and infinities go to the other branch.
    // 90000.0 gives "90000" and 2.5 gives "2.5".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    } else {
        std::snprintf(text, sizeof text, "%.15g", value);
    }
    return text;
}

std::shared_ptr<KibCourseStatistic> WyxCourseContentBaseViewController::studyRecord(
    const std::string& type) const {
    auto record = std::make_shared<KibCourseStatistic>();
    // A new session starts without an id; the others carry the one held, even an old one.
    record->setTrace_id(type == "start" ? "" : traceId_.value_or(""));
    record->setUser_id(KibPayload::currentUserId());
    const auto id = resourceIdOf(courseDetail_.get());
    // A study record carries an empty string when there is no id, while progressRecord passes the
    // null on.
    record->setResource_id(id.is_null() ? nlohmann::json("") : id);
    record->setResource_type(courseDetail_ ? courseDetail_->type() : 0);
    record->setRemote_host("");
    record->setType(type);
    return record;
}

std::shared_ptr<KibCourseLearnProgress> WyxCourseContentBaseViewController::progressRecord(
    double value) const {
    auto record = std::make_shared<KibCourseLearnProgress>();
    // Each call makes a new record id, so sending the same value twice gives two distinct records.
    record->set_id(platform::UUID::UUIDString());
    record->setUser_id(KibPayload::currentUserId());
    record->setResource_id(resourceIdOf(courseDetail_.get()));
    record->setResourceType(courseDetail_ ? courseDetail_->type() : 0);
    record->setProgress(value);
    record->setDeviceType(kDeviceType);
    // Cut to whole seconds before scaling, unlike nowMillis: 12.9 s becomes 12000, not 12900.
    const auto seconds = static_cast<std::int64_t>(std::floor(platform::RunLoop::main().now()));
    record->setDate(seconds * 1000);
    record->setRemote_host("");
    record->setDomain(kDomain);
    return record;
}

void WyxCourseContentBaseViewController::sendStudyAndUpdate(const std::string& type) {
    const bool starting = type == "start";
    // "start" opens a new session key each time; the other types reuse the one held and make one
    // only if there is none yet.
    if (starting || session_.empty()) session_ = platform::UUID::UUIDString();
    // The reply can arrive after the controller is gone, so the callback must not keep or use a
    // bare pointer to it.
    platform::WeakRef<WyxCourseContentBaseViewController> weakSelf(this);
    KibStudyRecordQueue::shared()->addStudy(
        *studyRecord(type), session_, [weakSelf, starting](const KibPayload::Answer& reply) {
            auto self = weakSelf.lock();
            if (!self || !starting) return;
            const auto id = reply ? platform::Json::text(*reply, "trace_id") : std::nullopt;
            // A failed reply or an empty id leaves the earlier trace id in place.
            if (id && !id->empty()) self->traceId_ = *id;
        });
}

void WyxCourseContentBaseViewController::sendLearnProgress(double value) {
    // Neither callback touches the controller, so both may run after it is gone.
    KibStudyRecordQueue::shared()->addProgress(
        *progressRecord(value),
        [value](bool) { KIB_LOG_INFO(withValue(kProgressSent, numberText(value))); },
        [](const OrvRequestError&) {
            platform::StatusOverlay::showErrorWithStatus(kProgressFailed);
        });
}

void WyxCourseContentBaseViewController::applyReadBack(KibCourseDetail& item,
                                                       const KibPayload::Answer& reply) {
    const auto type = item.type();
    const bool timed = type == KibCourseDetail::kVideoType ||
                       type == KibCourseDetail::kWebPageType || type == KibCourseDetail::kWebType;
    // A record still waiting to be sent is newer than anything the service holds.
    const auto resource = platform::Json::text(item.resourceid());
    // An item without a readable id is looked up under the empty string.
    if (const auto waiting = KibStudyRecordQueue::shared()->waitingProgress(
            KibPayload::currentUserId(), resource.value_or(""))) {
        // The queue holds what was sent, which is milliseconds for timed items: 120000 becomes 2
        // minutes.
        item.setProgress(timed ? *waiting / 1000 / 60 : *waiting);
        return;
    }
    if (!reply || !reply->is_object()) return;
    const auto record = makeModel<KibCourseLearnProgress>(*reply);
    if (!record || record->_id().is_null()) return;
    // A record whose progress can't be read as an integer counts as 0, so the item is set to 0
    // instead of keeping its value.
    const std::int64_t stored = platform::Json::integer(record->progress()).value_or(0);
    if (timed) {
        // Single precision, as the stored value was always read.
        const float minutes = static_cast<float>(stored) / 1000.0f / 60.0f;
        // The fraction of a minute is kept: 90000 ms gives 1.5.
        item.setProgress(static_cast<double>(minutes));
    } else {
        item.setProgress(static_cast<double>(stored));
    }
}
