#pragma once

#include <memory>

#include "app/framework/list/TemplateCell.h"

class KibActivity;

namespace platform {
class Label;
}

// A row of the schedule: the activity's subject, its lecturer for a lecture, its time beside a
// clock and its place, with a disclosure arrow.
class KibScheduleCell : public TemplateCell {
  public:
    static constexpr const char* kIdentifier = "ScheduleCell";
    static constexpr double kHeight = 84;

    explicit KibScheduleCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = kIdentifier);

    void setActivity(const std::shared_ptr<KibActivity>& activity);

    const std::shared_ptr<platform::Label>& subjectLabel() const { return subjectLabel_; }
    const std::shared_ptr<platform::Label>& teacherLabel() const { return teacherLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::Label>& placeLabel() const { return placeLabel_; }

    // "主讲人:%@" for a lecture (with "-" when no lecturer is named), empty for any other kind.
    static std::string teacherText(const KibActivity& activity);

  private:
    std::shared_ptr<platform::Label> subjectLabel_;
    std::shared_ptr<platform::Label> teacherLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::Label> placeLabel_;
};
