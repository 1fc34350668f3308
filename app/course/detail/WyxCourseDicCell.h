#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class KibCourseDetail;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// A row of the chapter list: the item's kind as an icon and its name, red when it is the
// item picked.
class WyxCourseDicCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "WyxCourseDicCell";
    static constexpr const char* kVideoIcon = "course_icon_played";
    static constexpr const char* kDocumentIcon = "course_icon_text";

    explicit WyxCourseDicCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = kIdentifier);

    void setCourseDetail(std::shared_ptr<KibCourseDetail> detail);
    void changeSelect(bool selected);
    void layoutSubviews() override;

    const std::shared_ptr<KibCourseDetail>& courseDetail() const { return courseDetail_; }
    const std::shared_ptr<platform::ImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }

  private:
    std::shared_ptr<KibCourseDetail> courseDetail_;
    std::shared_ptr<platform::ImageView> iconView_;
    std::shared_ptr<platform::Label> nameLabel_;
};
