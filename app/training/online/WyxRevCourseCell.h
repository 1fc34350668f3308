#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class WyxRevClassProgressView;
class WyxRevTask;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// A resource task of an online class: its kind's icon, its name, its length or pass mark, and
// its progress ring, or for an exam its registration or result state.
class WyxRevCourseCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "WyxRevCourseCell";

    explicit WyxRevCourseCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = kIdentifier);

    void setModel(std::shared_ptr<WyxRevTask> model);
    void switchToSignUpStyle();
    void configureExamStatus();

    static bool isExam(long long resType) { return resType == 6 || resType == 7; }
    // The icon's image name by resource type; "" for a type above 7.
    static std::string iconName(long long resType);
    static std::string detailText(const WyxRevTask& task);
    static std::string examStatusText(const WyxRevTask& task);

    const std::shared_ptr<WyxRevTask>& model() const { return model_; }
    const std::shared_ptr<platform::Label>& titleLael() const { return titleLael_; }
    const std::shared_ptr<platform::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::Label>& durationLabel() const { return durationLabel_; }
    const std::shared_ptr<WyxRevClassProgressView>& progressView() const { return progressView_; }
    const std::shared_ptr<platform::Label>& examStatusLabel() const { return examStatusLabel_; }

  private:
    std::shared_ptr<WyxRevTask> model_;
    std::shared_ptr<platform::Label> titleLael_;
    std::shared_ptr<platform::ImageView> iconImageView_;
    std::shared_ptr<platform::Label> durationLabel_;
    std::shared_ptr<WyxRevClassProgressView> progressView_;
    std::shared_ptr<platform::Label> examStatusLabel_;
};
