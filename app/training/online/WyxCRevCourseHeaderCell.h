#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewCell.h"

class WyxRevClassProgressView;
class WyxRevTask;

namespace platform {
class DateFormatter;
class Label;
}  // namespace platform

// A stage of an online class: its name, its progress and its state, with the days left before
// its deadline while it is under way.
class WyxCRevCourseHeaderCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "WyxCRevCourseHeaderCell";
    static constexpr const char* kDeadlineFormat = "yyyy-MM-dd hh:mm:ss";
    static constexpr const char* kOverdue = "已超时";
    static constexpr const char* kUnderWay = "进行中";
    static constexpr const char* kDaysLeft = "剩余：%@天";

    explicit WyxCRevCourseHeaderCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = kIdentifier);

    void setModel(std::shared_ptr<WyxRevTask> model);
    void shouldHideRightPart(bool hide);
    void switchToSignUpStyle();

    // The text of a task state 0 to 6; nothing for any other.
    static std::optional<std::string> statusText(long long status);
    // The header's state text at the moment `now`, deadlines read with `formatter`.
    static std::string headerStatusText(const WyxRevTask& task,
                                        const platform::DateFormatter& formatter, double now);

    const std::shared_ptr<WyxRevTask>& model() const { return model_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<WyxRevClassProgressView>& progressView() const { return progressView_; }
    const std::shared_ptr<platform::Label>& statusLabel() const { return statusLabel_; }
    const platform::DateFormatter& dateFormatter();

  private:
    std::shared_ptr<WyxRevTask> model_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<WyxRevClassProgressView> progressView_;
    std::shared_ptr<platform::Label> statusLabel_;
    std::shared_ptr<platform::DateFormatter> dateFormatter_;
};
