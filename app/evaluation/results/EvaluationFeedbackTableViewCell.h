#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewCell.h"

class EvaluationFeedbackModel;

namespace platform {
class Label;
}

// One piece of advice: the face icon, the text on as many lines as it needs, and its date
// ("MM月dd日 HH:mm" in the device's zone).
class EvaluationFeedbackTableViewCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "EvaluationFeedbackTableViewCell";
    static constexpr const char* kDateFormat = "MM月dd日 HH:mm";

    EvaluationFeedbackTableViewCell();
    void setModel(std::shared_ptr<EvaluationFeedbackModel> model);
    // The advice's date, nothing when the model has no readable time.
    static std::optional<std::string> dateText(const EvaluationFeedbackModel& model);
    // The row's height for the model's text.
    static double heightFor(const EvaluationFeedbackModel& model, double width);

  private:
    std::shared_ptr<EvaluationFeedbackModel> model_;
    std::shared_ptr<platform::Label> adviceLabel_;
    std::shared_ptr<platform::Label> dateLabel_;
};
