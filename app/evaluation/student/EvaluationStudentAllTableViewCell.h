#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

class EvaluationStudentModel;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// The class at the top of the satisfaction form: an icon by its state, its name and its dates.
class EvaluationStudentAllTableViewCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "EvaluationStudentAllTableViewCell";
    static constexpr double kHeight = 70;

    EvaluationStudentAllTableViewCell();

    void setStudentModel(std::shared_ptr<EvaluationStudentModel> model);
    // "enroll_icon_coursing" while the class runs (0 or 1), "enroll_icon_coursed" once it has
    // ended (2), nothing otherwise.
    static const char* iconOf(long long trainStatus);
    // "%@至%@ 共%@天".
    static std::string datesLine(const EvaluationStudentModel& model);

  private:
    std::shared_ptr<EvaluationStudentModel> studentModel_;
    std::shared_ptr<platform::ImageView> icon_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> datesLabel_;
};
