/*
 * Fills the base row's icon, name and score places with fixed content and adds a second line, a
 * small face and one line of text, which is the only part that setAdvice changes.
 */
#include "app/evaluation/results/EvaluationDetailAdviceTableViewCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

EvaluationDetailAdviceTableViewCell::EvaluationDetailAdviceTableViewCell()
    : EvaluationDetailBaseTableViewCell(kIdentifier) {
    iconImageView()->setImage(platform::Image::imageNamed("assessment_icon_yijian"));
    nameLabel()->setText(kName);
    nameLabel()->setFont(platform::Font::boldSystemFontOfSize(15));
    // The score's place holds a caption here, so the base's bold font gives way to a regular grey
    // one.
    scoreLabel()->setText(kMore);
    scoreLabel()->setFont(platform::Font::systemFontOfSize(15));
    scoreLabel()->setTextColor(platform::Color::grayColor());
    auto face = std::make_shared<platform::ImageView>(platform::Rect{44, 38, 20, 20});
    face->setImage(platform::Image::imageNamed("advice_icon_face"));
    desLabel_ = std::make_shared<platform::Label>(platform::Rect{66, 38, 260, 20});
    desLabel_->setFont(platform::Font::systemFontOfSize(13));
    desLabel_->setTextColor(platform::Color::grayColor());
    desLabel_->setNumberOfLines(1);
    contentView()->addSubview(face);
    contentView()->addSubview(desLabel_);
}

// The text is moved into the member first, so the label has to read advice_ and not the emptied
// parameter.
void EvaluationDetailAdviceTableViewCell::setAdvice(std::string advice) {
    advice_ = std::move(advice);
    desLabel_->setText(advice_);
}
