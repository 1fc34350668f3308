/*
 * Restyles the views inherited from the base row for a taller row, while the title and average
 * still come in through the inherited setModel.
 */
#include "app/evaluation/results/EvaluationDetailAllTableViewCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

EvaluationDetailAllTableViewCell::EvaluationDetailAllTableViewCell()
    : EvaluationDetailItemTableViewCell(kIdentifier) {
    iconImageView()->setImage(platform::Image::imageNamed(kIcon));
    // Centres the views in the 76 high row: (76 - 20) / 2 = 28, and (76 - 24) / 2 = 26 for the
    // taller score.
    iconImageView()->setFrame({14, 28, 20, 20});
    nameLabel()->setFrame({44, 28, 150, 20});
    nameLabel()->setFont(platform::Font::boldSystemFontOfSize(15));
    scoreLabel()->setFrame({200, 26, 130, 24});
    scoreLabel()->setFont(platform::Font::boldSystemFontOfSize(18));
    scoreLabel()->setTextColor(platform::Color::colorWithRed(0.98, 0.59, 0));
}
