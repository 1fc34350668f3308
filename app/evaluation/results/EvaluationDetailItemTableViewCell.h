#pragma once

#include <memory>

#include "app/evaluation/results/EvaluationDetailBaseTableViewCell.h"

class EvaluationDetailModel;

// A template item of the evaluation detail: its title and average ("%0.2f").
class EvaluationDetailItemTableViewCell : public EvaluationDetailBaseTableViewCell {
  public:
    static constexpr const char* kIdentifier = "EvaluationDetailItemTableViewCell";

    explicit EvaluationDetailItemTableViewCell(const std::string& identifier = kIdentifier)
        : EvaluationDetailBaseTableViewCell(identifier) {}

    void setModel(std::shared_ptr<EvaluationDetailModel> model);
    // The icon of the item at `index` among the template items; the ninth and later reuse the
    // first.
    void setIcon(long index);
    static const char* iconOf(long index);

  private:
    std::shared_ptr<EvaluationDetailModel> model_;
};
