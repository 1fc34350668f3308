#include "app/evaluation/results/EvaluationNotTableViewCell.h"

#include "app/evaluation/model/EvaluationNotModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/WebImageManager.h"

EvaluationNotTableViewCell::EvaluationNotTableViewCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kIdentifier) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    iconView_ = std::make_shared<platform::ImageView>(platform::Rect{15, 7, 36, 36});
    iconView_->layer().setCornerRadius(18);
    iconView_->setClipsToBounds(true);
    iconView_->setBackgroundColor(platform::Color::colorWithWhite(0.67, 0.2));
    nameLabel_ = std::make_shared<platform::Label>(platform::Rect{61, 15, 240, 20});
    nameLabel_->setFont(platform::Font::systemFontOfSize(15));
    nameLabel_->setTextColor(platform::Color::colorWithWhite(0.2));
    markButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    markButton_->setFrame({375 - kHeight, 0, kHeight, kHeight});
    markButton_->setUserInteractionEnabled(false);
    markButton_->setImage(platform::Image::imageNamed(kUnmarkedImage),
                          platform::control_state::Normal);
    markButton_->setImage(platform::Image::imageNamed(kMarkedImage),
                          platform::control_state::Selected);
    contentView()->addSubview(iconView_);
    contentView()->addSubview(nameLabel_);
    contentView()->addSubview(markButton_);
}

void EvaluationNotTableViewCell::setModel(std::shared_ptr<EvaluationNotModel> model) {
    model_ = std::move(model);
    if (!model_) return;
    nameLabel_->setText(model_->name().value_or(""));
    markButton_->setSelected(model_->selected());
    // The photo viewer leaves its own key rule behind; head pictures are kept by address.
    platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
    platform::ImageView_WebCache::setImageWithURL(*iconView_, model_->iconUrl().value_or(""));
}
