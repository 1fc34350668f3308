#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/KibPayload.h"
#include "platform/ui/Color.h"

class KibCourse;
class KibCourseDetail;
class KibCourseLearnProgress;
class KibCourseStatistic;

namespace platform {
class View;
}

// The page under every course player: it holds the item studied and sends what the learning
// service keeps of it, study records ("start", "trace", "end") and learning progress. Progress
// lives in the item in the player's unit (minutes for video and web items, the highest page for
// a document); the video player sends milliseconds, the document player the page. Every record
// goes through the user's study record queue, so none is lost when its call fails.
class WyxCourseContentBaseViewController : public TemplateViewController {
  public:
    static constexpr const char* kProgressSent = "上传进度为%@";
    static constexpr const char* kProgressFailed = "同步进度失败";
    static constexpr const char* kDomain = "velmar";
    static constexpr long long kDeviceType = 4;

    WyxCourseContentBaseViewController();
    ~WyxCourseContentBaseViewController() override;

    void viewDidLoad() override;

    const std::shared_ptr<KibCourse>& course() const { return course_; }
    void setCourse(std::shared_ptr<KibCourse> course) { course_ = std::move(course); }
    const std::shared_ptr<KibCourseDetail>& courseDetail() const { return courseDetail_; }
    virtual void setCourseDetail(std::shared_ptr<KibCourseDetail> detail);
    const std::shared_ptr<platform::View>& topContainerView() const { return topContainerView_; }

    const std::optional<std::string>& traceId() const { return traceId_; }
    std::int64_t beginTime() const { return beginTime_; }
    std::int64_t endTime() const { return endTime_; }

    // Ends the open study session, if the player runs one; the course page calls it before
    // another item starts and when the trainee leaves.
    virtual void shouldNoteEndTime() {}
    // The course page stays but something covers it (a page over it, another tab); a session
    // that can start again by itself ends.
    virtual void coursePageCovered() {}

    void sendStudyAndUpdate(const std::string& type);
    void sendLearnProgress(double value);

    // The records as they go out for the item now held.
    std::shared_ptr<KibCourseStatistic> studyRecord(const std::string& type) const;
    std::shared_ptr<KibCourseLearnProgress> progressRecord(double value) const;
    // Applies a read-back reply to its item: video and web items get minutes from the stored
    // milliseconds, other kinds the value as it is; a reply without a record id changes nothing.
    // A progress record of the item still waiting to be sent wins over the reply: it is newer.
    static void applyReadBack(KibCourseDetail& item, const KibPayload::Answer& reply);
    // Milliseconds since 1970 on the main run loop's clock, fractions cut off.
    static std::int64_t nowMillis();
    // A number as the log shows it: whole numbers without a fraction.
    static std::string numberText(double value);

  protected:
    // What shows behind the player's content.
    virtual platform::Color pageColor() const;
    void setBeginTime(std::int64_t millis) { beginTime_ = millis; }
    void setEndTime(std::int64_t millis) { endTime_ = millis; }

  private:
    std::shared_ptr<KibCourse> course_;
    std::shared_ptr<KibCourseDetail> courseDetail_;
    std::shared_ptr<platform::View> topContainerView_;
    std::optional<std::string> traceId_;
    // Ties a session's records together while they wait to be sent.
    std::string session_;
    std::int64_t beginTime_ = 0;
    std::int64_t endTime_ = 0;
};
