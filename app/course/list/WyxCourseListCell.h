#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class KibCourse;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// A course of the class list: cover, name, kind, compulsory or elective, and the trainee's
// completion percentage, over a stretched background card.
class WyxCourseListCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "WyxCourseListCell";
    static constexpr const char* kBackground = "address_bg_list";
    static constexpr const char* kPlaceholder = "Subscribe_article_default";
    static constexpr const char* kCoverPath = "/player/img/open/";
    static constexpr const char* kCoverResolution = "/resolution/300x200";
    static constexpr const char* kTypeFormat = "类型：%@";
    static constexpr const char* kCompulsory = "必修";
    static constexpr const char* kElective = "选修";

    explicit WyxCourseListCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = kIdentifier);

    void setCourse(std::shared_ptr<KibCourse> course);
    void layoutSubviews() override;
    // The cover's address for a resource id, the id escaped as one path segment.
    static std::string coverAddress(const std::string& imageUrl);
    // "%.0f" of the percentage, then "%".
    static std::string percentText(double percent);

    const std::shared_ptr<KibCourse>& course() const { return course_; }
    const std::shared_ptr<platform::ImageView>& bgImageView() const { return bgImageView_; }
    const std::shared_ptr<platform::ImageView>& courseImageView() const { return courseImageView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& typeLabel() const { return typeLabel_; }
    const std::shared_ptr<platform::Label>& studyLabel() const { return studyLabel_; }
    const std::shared_ptr<platform::Label>& progressLabel() const { return progressLabel_; }

  private:
    void showCover();

    std::shared_ptr<KibCourse> course_;
    std::shared_ptr<platform::ImageView> bgImageView_;
    std::shared_ptr<platform::ImageView> courseImageView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> typeLabel_;
    std::shared_ptr<platform::Label> studyLabel_;
    std::shared_ptr<platform::Label> progressLabel_;
};
