/*
 * Builds the three views that the detail rows share and adds them to the content view; derived
 * cells then change them through the accessors instead of making their own.
 */
#include "app/evaluation/results/EvaluationDetailBaseTableViewCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// The derived class supplies its identifier, which keeps its differently styled cells from being
// reused for another kind of row.
EvaluationDetailBaseTableViewCell::EvaluationDetailBaseTableViewCell(const std::string& identifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, identifier) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    // A 20 high view in the 46 high row is centred at (46 - 20) / 2 = 13; a derived cell with
    // another height sets its own frames.
    iconImageView_ = std::make_shared<platform::ImageView>(platform::Rect{14, 13, 20, 20});
    nameLabel_ = std::make_shared<platform::Label>(platform::Rect{44, 13, 150, 20});
    nameLabel_->setFont(platform::Font::systemFontOfSize(15));
    nameLabel_->setTextColor(platform::Color::colorWithWhite(0.2));
    scoreLabel_ = std::make_shared<platform::Label>(platform::Rect{200, 13, 130, 20});
    scoreLabel_->setFont(platform::Font::boldSystemFontOfSize(15));
    scoreLabel_->setTextAlignment(platform::TextAlignment::Right);
    contentView()->addSubview(iconImageView_);
    contentView()->addSubview(nameLabel_);
    contentView()->addSubview(scoreLabel_);
}
