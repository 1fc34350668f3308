/*
 * Shows one scored item and takes a new rating for it. setModel carries the score from the item to
 * the stars and the word, and starsMoved carries it back. The item is shared with whoever supplied
 * it, so the new score is visible there at once.
 */
#include "app/evaluation/student/EvaluationStudentItemTableViewCell.h"

#include "app/evaluation/EvaluationStars.h"
#include "app/evaluation/model/EvaluationStudentItemModel.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/StarRatingView.h"

EvaluationStudentItemTableViewCell::EvaluationStudentItemTableViewCell()
    : EvaluationStudentItemTableViewCell(kIdentifier, kPadding) {}

// All three views start at top, so a subclass shifts the whole line with one value and matches it
// in its kRowHeight: 15 + 25 + 15 = 55 here, 25 + 25 + 15 = 65 for the first item.
EvaluationStudentItemTableViewCell::EvaluationStudentItemTableViewCell(const char* identifier,
                                                                       double top)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, identifier) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    contentLabel_ = std::make_shared<platform::Label>(platform::Rect{15, top, 100, kStarsHeight});
    contentLabel_->setFont(platform::Font::systemFontOfSize(14));
    contentLabel_->setTextColor(platform::Color::colorWithWhite(0.5));
    stars_ = EvaluationStars::makeStars({125, top, 150, kStarsHeight}, 5);
    stars_->addTarget(this, &EvaluationStudentItemTableViewCell::starsMoved,
                      platform::control_events::ValueChanged);
    statusLabel_ = std::make_shared<platform::Label>(platform::Rect{290, top, 70, kStarsHeight});
    statusLabel_->setFont(platform::Font::systemFontOfSize(14));
    statusLabel_->setTextColor(platform::Color::colorWithWhite(0.4));
    contentView()->addSubview(contentLabel_);
    contentView()->addSubview(stars_);
    contentView()->addSubview(statusLabel_);
}

void EvaluationStudentItemTableViewCell::setModel(
    std::shared_ptr<EvaluationStudentItemModel> model) {
    model_ = std::move(model);
    // A null model counts as a score of 0 for the stars and the word, while the label keeps its
    // text.
    const long long score = model_ ? model_->assessScore() : 0;
    if (model_) contentLabel_->setText(model_->assessContent().value_or(""));
    stars_->setValue(static_cast<double>(score));
    statusLabel_->setText(EvaluationStars::statusWord(score));
}

void EvaluationStudentItemTableViewCell::starsMoved() {
    const long long score = EvaluationStars::starsOf(*stars_);
    // The score is stored before the block runs, so the block can already read it from the item.
    if (model_) model_->setAssessScore(score);
    statusLabel_->setText(EvaluationStars::statusWord(score));
    if (itemStarBlock_) itemStarBlock_();
}
