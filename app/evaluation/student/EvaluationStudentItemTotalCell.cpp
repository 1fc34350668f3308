/*
 * Extends the star row with a box for written feedback. Two models are involved: the base class
 * keeps the item that takes the score, and studentModel_ takes the text. Typing reaches it through
 * a text-change observer, and setStudentModel puts stored text back into the box.
 */
#include "app/evaluation/student/EvaluationStudentItemTotalCell.h"

#include "app/evaluation/model/EvaluationStudentModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextView.h"

EvaluationStudentItemTotalCell::EvaluationStudentItemTotalCell()
    : EvaluationStudentItemTableViewCell(kIdentifier, kPadding) {
    contentLabel()->setText(kDefaultTitle);
    contentLabel()->setTextColor(platform::Color::colorWithWhite(0.2));
    // The box starts at 15 + 25 + 10 = 50, ten points below the stars.
    textView_ = std::make_shared<platform::TextView>(
        platform::Rect{15, kPadding + kStarsHeight + 10, 345, kTextHeight});
    textView_->setPlaceholder(kFeedbackPrompt);
    textView_->setFont(platform::Font::systemFontOfSize(14));
    textView_->layer().setCornerRadius(5);
    textView_->layer().setBorderWidth(0.5);
    textView_->layer().setBorderColor(platform::Color::colorWithWhite(0.8));
    contentView()->addSubview(textView_);
    // Naming textView_ as the sender limits the observer to this box. The block holds a plain
    // this, so the destructor has to remove it.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, platform::UITextViewTextDidChangeNotification, textView_.get(),
        [this](const platform::Notification&) {
            if (studentModel_) studentModel_->setFeedback(textView_->text());
        });
}

EvaluationStudentItemTotalCell::~EvaluationStudentItemTotalCell() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// A null model empties the box, and text typed while none is set is not stored.
void EvaluationStudentItemTotalCell::setStudentModel(
    std::shared_ptr<EvaluationStudentModel> model) {
    studentModel_ = std::move(model);
    textView_->setText(studentModel_ ? studentModel_->feedback().value_or("") : "");
}
