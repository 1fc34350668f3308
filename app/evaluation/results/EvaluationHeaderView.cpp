/*
 * Builds the blue summary card once in the constructor and refills its labels from each model. The
 * host flag chooses between the sponsors' and the trainees' figures, and it is read only inside
 * setModel, so setHost has to come first. The publish status then decides whether the large label
 * shows the average or a short notice. Taps on the two buttons pass through viewMethod and
 * moreMethod to the blocks set by the owner.
 */
#include "app/evaluation/results/EvaluationHeaderView.h"

#include <algorithm>
#include <cstdio>

#include "app/evaluation/EvaluationFormats.h"
#include "app/evaluation/model/EvaluationModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

std::shared_ptr<platform::Label> whiteLabel(const platform::Rect& frame,
                                            const platform::Font& font) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setFont(font);
    label->setTextColor(platform::Color::whiteColor());
    return label;
}

// Only x differs between the two buttons; the radius of 12.5 is half the height of 25, which gives
// fully round ends.
std::shared_ptr<platform::Button> cardButton(const char* title, double x) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setFrame({x, 100, 70, 25});
    button->setTitle(title, platform::control_state::Normal);
    button->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    button->titleLabel()->setFont(platform::Font::systemFontOfSize(13));
    button->setBackgroundColor(platform::Color::colorWithRed(23 / 255.0, 144 / 255.0, 203 / 255.0));
    button->layer().setCornerRadius(12.5);
    return button;
}

}  // namespace

EvaluationHeaderView::EvaluationHeaderView()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kIdentifier) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(
        platform::Color::colorWithRed(3 / 255.0, 169 / 255.0, 244 / 255.0));
    auto title = whiteLabel({20, 15, 200, 20}, platform::Font::boldSystemFontOfSize(16));
    title->setText(kTitle);
    rateLabel_ = whiteLabel({20, 40, 200, 18}, platform::Font::systemFontOfSize(13));
    scoreLabel_ = whiteLabel({20, 60, 200, 36}, platform::Font::systemFontOfSize(50));
    score_ = whiteLabel({225, 70, 60, 20}, platform::Font::systemFontOfSize(13));
    score_->setText(kScoreCaption);
    // Counted from the right edge of a 375 wide card: this button starts at 200 and ends at 270,
    // the next runs from 285 - 0 to 355 after the 10 gap and the 20 margin.
    auto view = cardButton(kView, 375 - 20 - 70 - 10 - 70);
    view->addTarget(this, &EvaluationHeaderView::viewMethod,
                    platform::control_events::TouchUpInside);
    auto more = cardButton(kMore, 375 - 20 - 70);
    more->addTarget(this, &EvaluationHeaderView::moreMethod,
                    platform::control_events::TouchUpInside);
    // The element type is spelled out because labels and buttons share only the base View. The
    // content view keeps the title and the buttons alive, as no member holds them.
    for (const auto& subview : std::vector<std::shared_ptr<platform::View>>{
             title, rateLabel_, scoreLabel_, score_, view, more}) {
        contentView()->addSubview(subview);
    }
}

std::string EvaluationHeaderView::participationLine(long long done, long long total) {
    // More assessments than people would give over 100, so the rate is capped: 112.5 becomes 100.
    const float rate = std::min(EvaluationFormats::participation(done, total), 100.0f);
    char text[64];
    // Rounds to a whole number, so 66.67 prints as 67%; the doubled percent sign prints one.
    std::snprintf(text, sizeof text, "参与率%0.0f%%", static_cast<double>(rate));
    return text;
}

void EvaluationHeaderView::setModel(std::shared_ptr<EvaluationModel> model) {
    model_ = std::move(model);
    if (!model_) return;
    // All three figures follow the same flag, so count, total and average belong to the same
    // group.
    const long long total = host_ ? model_->trainSponsorNumber() : model_->trainStudentNumber();
    const long long done =
        host_ ? model_->trainSponsorAssessNumber() : model_->trainSutdentAssessNumber();
    const auto average = host_ ? model_->sponsorAssessAVG() : model_->studentAssessAVG();
    rateLabel_->setText(participationLine(done, total));
    if (model_->publishStatus()) {
        // The average arrives as optional text; a missing one is read as an empty string before it
        // is turned into a number.
        scoreLabel_->setText(
            EvaluationFormats::twoDecimals(EvaluationFormats::floatValue(average.value_or(""))));
        scoreLabel_->setFont(platform::Font::systemFontOfSize(50));
        score_->setHidden(false);
    } else {
        // Both branches set text, font and caption visibility, so a card that changes status keeps
        // nothing of the other state. The notice uses size 25 instead of 50.
        scoreLabel_->setText(kUnpublished);
        scoreLabel_->setFont(platform::Font::systemFontOfSize(25));
        score_->setHidden(true);
    }
}

void EvaluationHeaderView::viewMethod() {
    // Calling an empty std::function throws, so a tap without a block set is ignored.
    if (viewBlock_) viewBlock_();
}

void EvaluationHeaderView::moreMethod() {
    if (moreBlock_) moreBlock_();
}
