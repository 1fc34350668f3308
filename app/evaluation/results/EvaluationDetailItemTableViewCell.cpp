/*
 * Puts a model's title and average into the base row's labels and picks the row's icon by
 * position, two independent steps that a caller has to make for each row.
 */
#include "app/evaluation/results/EvaluationDetailItemTableViewCell.h"

#include "app/evaluation/EvaluationFormats.h"
#include "app/evaluation/model/EvaluationDetailModel.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

void EvaluationDetailItemTableViewCell::setModel(std::shared_ptr<EvaluationDetailModel> model) {
    model_ = std::move(model);
    // A null model is stored, but the labels keep their texts.
    if (!model_) return;
    // A missing title becomes an empty text, so a reused cell doesn't show the previous row's.
    nameLabel()->setText(model_->assessTitle().value_or(""));
    scoreLabel()->setText(EvaluationFormats::twoDecimals(model_->averageScore()));
}

const char* EvaluationDetailItemTableViewCell::iconOf(long index) {
    static const char* const kIcons[] = {"assessment_icon_mudi",    "assessment_icon_shezhi",
                                         "assessment_icon_content", "assessment_icon_jiaocai",
                                         "assessment_icon_anpai",   "assessment_icon_zhusu",
                                         "assessment_icon_yongcan", "assessment_icon_shouke"};
    // Index 7 gives the last icon; 8 and above, and negative ones too, fall back to the first, so
    // the array is never read out of bounds.
    return index >= 0 && index < 8 ? kIcons[index] : kIcons[0];
}

void EvaluationDetailItemTableViewCell::setIcon(long index) {
    iconImageView()->setImage(platform::Image::imageNamed(iconOf(index)));
}
