/*
 * Lays out the rating row and ties its controls to the course it shows. The course is shared with
 * the list, so a score written by starsMoved is the one the list reads when submitTapped hands the
 * same course back. The word beside the stars is recomputed from the score both when a course is
 * set and when the stars move.
 */
#include "app/evaluation/student/WyxRevEvaluateCourseCell.h"

#include "app/evaluation/EvaluationStars.h"
#include "app/evaluation/model/EvaluationStudentCourseModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/StarRatingView.h"

WyxRevEvaluateCourseCell::WyxRevEvaluateCourseCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kIdentifier) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // The row is 53 high: the button takes 11 + 31 and leaves 11 below, the stars and the word
    // take 14 + 25 and leave 14, so all three are centred. Change kHeight and these frames
    // together.
    stars_ = EvaluationStars::makeStars({15, 14, 175, 25}, 15);
    stars_->addTarget(this, &WyxRevEvaluateCourseCell::starsMoved,
                      platform::control_events::ValueChanged);
    statusLabel_ = std::make_shared<platform::Label>(platform::Rect{200, 14, 70, 25});
    statusLabel_->setFont(platform::Font::systemFontOfSize(14));
    statusLabel_->setTextColor(platform::Color::colorWithWhite(0.4));
    submitButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    submitButton_->setFrame({290, 11, 70, 31});
    submitButton_->setTitle(kSubmitTitle, platform::control_state::Normal);
    submitButton_->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    submitButton_->setBackgroundColor(platform::Color::colorWithRed(0.012, 0.663, 0.957));
    submitButton_->addTarget(this, &WyxRevEvaluateCourseCell::submitTapped,
                             platform::control_events::TouchUpInside);
    contentView()->addSubview(stars_);
    contentView()->addSubview(statusLabel_);
    contentView()->addSubview(submitButton_);
}

// Cells are reused, so both the stars and the word are set each time; a null course shows as score
// 0.
void WyxRevEvaluateCourseCell::setCourseModel(std::shared_ptr<EvaluationStudentCourseModel> model) {
    courseModel_ = std::move(model);
    const long long score = courseModel_ ? courseModel_->assessScore() : 0;
    stars_->setValue(static_cast<double>(score));
    statusLabel_->setText(EvaluationStars::statusWord(score));
}

void WyxRevEvaluateCourseCell::starsMoved() {
    const long long score = EvaluationStars::starsOf(*stars_);
    if (courseModel_) courseModel_->setAssessScore(score);
    statusLabel_->setText(EvaluationStars::statusWord(score));
}

void WyxRevEvaluateCourseCell::submitTapped() {
    if (submit_) submit_(courseModel_);
}
