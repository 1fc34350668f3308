#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

class KibCourseDetail;

namespace platform {
class Label;
}

// A chapter row of the course page table, from its layout: the chapter's name, red when chosen.
class WyxRevCourseToCCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "WyxRevCourseToCCell";
    static constexpr double kHeight = 44;

    WyxRevCourseToCCell();

    const std::shared_ptr<KibCourseDetail>& courseDetail() const { return courseDetail_; }
    void setCourseDetail(std::shared_ptr<KibCourseDetail> courseDetail);
    void changeSelect(bool selected);
    std::shared_ptr<platform::Label> contentLabel() const { return contentLabel_.lock(); }

  private:
    friend struct WyxRevCourseToCCellLayout;

    std::weak_ptr<platform::Label> contentLabel_;
    std::shared_ptr<KibCourseDetail> courseDetail_;
};
