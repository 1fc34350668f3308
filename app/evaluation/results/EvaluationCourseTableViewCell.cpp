/*
 * Draws one evaluation row for either of two record types, a course evaluation or a questionnaire,
 * using the same labels and publish button. setModel() and setQuestionModel() each fill the row
 * for their type, and publishMethod() reports a tap through the block that was set. The cell
 * itself does not change the publish state; it passes the button to the block.
 */
#include "app/evaluation/results/EvaluationCourseTableViewCell.h"

#include "app/evaluation/EvaluationFormats.h"
#include "app/evaluation/model/EvaluationCourseModel.h"
#include "app/evaluation/model/EvaluationQuestionModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace {

std::shared_ptr<platform::Label> label(const platform::Rect& frame, double size, double white) {
    auto made = std::make_shared<platform::Label>(frame);
    made->setFont(platform::Font::systemFontOfSize(size));
    made->setTextColor(platform::Color::colorWithWhite(white));
    return made;
}

}  // namespace

EvaluationCourseTableViewCell::EvaluationCourseTableViewCell(const std::string& identifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, identifier) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    infoLabel_ = label({15, 8, 200, 16}, 12, 0.6);
    titleLabel_ = label({15, 26, 280, 20}, 15, 0.2);
    rateLabel_ = label({15, 52, 150, 20}, 16, 0.3);
    averageLabel_ = label({175, 52, 185, 20}, 16, 0.3);
    publishButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    publishButton_->setFrame({305, 26, 55, 20});
    publishButton_->setImage(platform::Image::imageNamed(kUnpublishedImage),
                             platform::control_state::Normal);
    publishButton_->setImage(platform::Image::imageNamed(kPublishedImage),
                             platform::control_state::Selected);
    // The cell is its own target, and it also owns the button that calls it.
    publishButton_->addTarget(this, &EvaluationCourseTableViewCell::publishMethod,
                              platform::control_events::TouchUpInside);
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             infoLabel_, titleLabel_, rateLabel_, averageLabel_, publishButton_}) {
        contentView()->addSubview(view);
    }
}

void EvaluationCourseTableViewCell::setModel(std::shared_ptr<EvaluationCourseModel> model) {
    model_ = std::move(model);
    // A null record is stored without touching the labels, which keep their former texts.
    if (!model_) return;
    infoLabel_->setText(kCourseInfo);
    titleLabel_->setText(model_->assessTitle().value_or(""));
    publishButton_->setSelected(model_->publishStatus());
    rateLabel_->setText("参与率 " +
                        EvaluationFormats::wholePercent(EvaluationFormats::participation(
                            model_->assessPeopleNum(), model_->countPeople())));
    averageLabel_->setText(model_->averagePoint().value_or("") + " 平均分");
    // Needed for reuse: setQuestionModel() hides this label, and a cell that showed a
    // questionnaire before would otherwise keep the average hidden.
    averageLabel_->setHidden(false);
}

void EvaluationCourseTableViewCell::setQuestionModel(
    std::shared_ptr<EvaluationQuestionModel> model) {
    questionModel_ = std::move(model);
    if (!questionModel_) return;
    infoLabel_->setText(questionModel_->isLearningLevel() ? "学习层评估" : "个性化评估");
    titleLabel_->setText(questionModel_->question_name().value_or(""));
    publishButton_->setSelected(questionModel_->isPublished());
    // This record type supplies no average, so the label is hidden instead of showing another
    // row's figure.
    averageLabel_->setHidden(true);
    const auto& rate = questionModel_->referenceRate();
    // The rate is a fraction and is scaled first: 0.25 is passed on as 25. A rate that is not a
    // JSON number, null included, counts as 0, because get<double>() would throw on such a value.
    rateLabel_->setText("参与率 " + EvaluationFormats::wholePercent(
                                        rate.is_number() ? rate.get<double>() * 100 : 0.0));
}

// The course block takes precedence: when both are set, only that one is called. Ids that are
// missing, or whose record is missing, are passed as empty strings, so the block has to cope with
// them.
void EvaluationCourseTableViewCell::publishMethod() {
    if (publishBlock_) {
        publishBlock_(model_ ? model_->id().value_or("") : "", *publishButton_);
    } else if (questionPublishBlock_) {
        questionPublishBlock_(questionModel_ ? questionModel_->training_id().value_or("") : "",
                              questionModel_ ? questionModel_->proj_id().value_or("") : "",
                              *publishButton_);
    }
}
