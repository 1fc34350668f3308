#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

class EvaluationModel;

namespace platform {
class Label;
}

// The class form's row into the sponsors' form: their participation and their average, shown
// whether or not the summary is published.
class EvaluationSponsorTableViewCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "EvaluationSponsorTableViewCell";
    static constexpr const char* kTitle = "主办方评估:";
    static constexpr double kHeight = 70;

    EvaluationSponsorTableViewCell();
    void setModel(std::shared_ptr<EvaluationModel> model);

  private:
    std::shared_ptr<EvaluationModel> model_;
    std::shared_ptr<platform::Label> rateLabel_;
    std::shared_ptr<platform::Label> scoreLabel_;
};
