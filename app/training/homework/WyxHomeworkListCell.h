#pragma once

#include <memory>
#include <string>

#include "app/training/model/Homework.h"
#include "platform/ui/Color.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
class View;
}  // namespace platform

// A homework of the class list: a strip in the status's colour, the title, the period, the
// status and, once reviewed, the score beside its caption.
class WyxHomeworkListCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "WyxHomeworkListCell";
    static constexpr double kHeight = 106;
    static constexpr const char* kScoreCaption = "得分";

    explicit WyxHomeworkListCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = kIdentifier);

    void setHomework(const std::shared_ptr<Homework>& homework);

    // "未提交", "已提交" or "已点评", and the status's colour.
    static std::string statusText(HomeworkStatus status);
    static platform::Color statusColor(HomeworkStatus status);
    // The period in the device's time zone, "yyyy-MM-dd至yyyy-MM-dd" (milliseconds dropped).
    static std::string periodText(const Homework& homework);
    // The score as text; empty when there is none.
    static std::string scoreText(const Homework& homework);

    const std::shared_ptr<platform::View>& statusStrip() const { return statusStrip_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& periodLabel() const { return periodLabel_; }
    const std::shared_ptr<platform::Label>& statusLabel() const { return statusLabel_; }
    const std::shared_ptr<platform::Label>& scoreLabel() const { return scoreLabel_; }
    const std::shared_ptr<platform::Label>& scoreCaption() const { return scoreCaption_; }

  private:
    std::shared_ptr<platform::View> statusStrip_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> periodLabel_;
    std::shared_ptr<platform::Label> statusLabel_;
    std::shared_ptr<platform::Label> scoreLabel_;
    std::shared_ptr<platform::Label> scoreCaption_;
};
