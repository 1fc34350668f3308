#include "app/evaluation/results/EvaluationSponsorTableViewCell.h"

#include "app/evaluation/EvaluationFormats.h"
#include "app/evaluation/model/EvaluationModel.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

EvaluationSponsorTableViewCell::EvaluationSponsorTableViewCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kIdentifier) {
    setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    auto title = std::make_shared<platform::Label>(platform::Rect{15, 10, 150, 20});
    title->setText(kTitle);
    title->setFont(platform::Font::systemFontOfSize(15));
    rateLabel_ = std::make_shared<platform::Label>(platform::Rect{15, 38, 150, 20});
    rateLabel_->setFont(platform::Font::systemFontOfSize(16));
    scoreLabel_ = std::make_shared<platform::Label>(platform::Rect{170, 20, 160, 34});
    contentView()->addSubview(title);
    contentView()->addSubview(rateLabel_);
    contentView()->addSubview(scoreLabel_);
}

void EvaluationSponsorTableViewCell::setModel(std::shared_ptr<EvaluationModel> model) {
    model_ = std::move(model);
    if (!model_) return;
    rateLabel_->setText("参与率 " +
                        EvaluationFormats::wholePercent(EvaluationFormats::participation(
                            model_->trainSponsorAssessNumber(), model_->trainSponsorNumber())));
    const std::string number = EvaluationFormats::twoDecimals(
        EvaluationFormats::floatValue(model_->sponsorAssessAVG().value_or("")));
    platform::AttributedString text(number + " 平均分");
    platform::TextAttributes bold;
    bold.font = platform::Font::boldSystemFontOfSize(30);
    text.addAttributes(bold, {0, platform::AttributedString(number).length()});
    scoreLabel_->setAttributedText(text);
}
