#pragma once

#include <functional>
#include <memory>

#include "platform/ui/TableViewCell.h"

class EvaluationStudentItemModel;

namespace platform {
class Label;
class StarRatingView;
}  // namespace platform

// One item of the satisfaction template: its wording, its five stars and the word for them.
// Moving the stars writes the score into the item, then tells `itemStarBlock`.
class EvaluationStudentItemTableViewCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "EvaluationStudentItemTableViewCell";
    static constexpr double kPadding = 15;
    static constexpr double kStarsHeight = 25;

    EvaluationStudentItemTableViewCell();

    const std::shared_ptr<EvaluationStudentItemModel>& model() const { return model_; }
    virtual void setModel(std::shared_ptr<EvaluationStudentItemModel> model);
    void setItemStarBlock(std::function<void()> block) { itemStarBlock_ = std::move(block); }
    const std::shared_ptr<platform::StarRatingView>& stars() const { return stars_; }
    const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }
    static constexpr double kRowHeight = kPadding + kStarsHeight + kPadding;

  protected:
    // The text and the stars `top` below the row's top; the row's height leaves the room below.
    EvaluationStudentItemTableViewCell(const char* identifier, double top);

  private:
    void starsMoved();

    std::shared_ptr<EvaluationStudentItemModel> model_;
    std::function<void()> itemStarBlock_;
    std::shared_ptr<platform::Label> contentLabel_;
    std::shared_ptr<platform::StarRatingView> stars_;
    std::shared_ptr<platform::Label> statusLabel_;
};
