/*
 * Builds a class row from fixed frames and measures how tall the row must be for a given name. One
 * helper makes the name label both for the row and for the throwaway label in heightFor, so font
 * and wrapping agree between measuring and drawing. The constructor places the parts, setClassName
 * fills them, and layoutSubviews stretches the name to the row's height.
 */
#include "app/training/older/KibClassListCell.h"

#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

std::shared_ptr<platform::Label> makeNameLabel() {
    auto label =
        std::make_shared<platform::Label>(platform::Rect(60, 0, KibClassListCell::kNameWidth, 60));
    label->setFont(platform::Font::systemFontOfSize(17));
    // Zero means no limit on the lines, so a long name wraps on; heightFor needs this to measure
    // the full text.
    label->setNumberOfLines(0);
    label->setLineBreakMode(platform::LineBreakMode::ByWordWrapping);
    label->setBackgroundColor(platform::Color::clearColor());
    return label;
}

}  // namespace

KibClassListCell::KibClassListCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : TemplateCell(style, std::move(reuseIdentifier)),
      iconImgView_(std::make_shared<platform::ImageView>(platform::Rect(10, 10, 40, 40))),
      nameLabel_(makeNameLabel()),
      stateImgView_(std::make_shared<platform::ImageView>(platform::Rect(40, 0, 20, 20))) {
    setBackgroundColor(platform::Color::whiteColor());
    auto line = std::make_shared<platform::View>(platform::Rect(60, 0, kNameWidth, 0.5));
    line->setBackgroundColor(platform::Color::colorWithWhite(0.878, 1));
    contentView()->addSubview(line);
    iconImgView_->setImage(platform::Image::imageNamed("default_photo_class"));
    // Half of the 40 point side, which with the clipping makes the picture round.
    iconImgView_->layer().setCornerRadius(20);
    iconImgView_->layer().setMasksToBounds(true);
    stateImgView_->setImage(platform::Image::imageNamed("class_icon_audit"));
    // The state mark comes last so that it lies over the corner of the picture it overlaps.
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             iconImgView_, nameLabel_, stateImgView_})
        contentView()->addSubview(part);
}

void KibClassListCell::setClassName(const std::string& name, const std::string& state) {
    nameLabel_->setText(name);
    const bool open = state == "0";
    // Set both ways on each call, because a reused row still has the look of its last class.
    stateImgView_->setHidden(open);
    nameLabel_->setTextColor(platform::Color::colorWithWhite(open ? 0.196 : 0.467, 1));
}

void KibClassListCell::layoutSubviews() {
    TemplateCell::layoutSubviews();
    nameLabel_->setFrame(platform::Rect(60, 0, kNameWidth, bounds().height()));
}

double KibClassListCell::heightFor(const std::string& name) {
    auto label = makeNameLabel();
    label->setText(name);
    const double text = std::min(1000.0, label->sizeThatFits({kNameWidth, 1000}).height);
    // A text 40 high gives 50 and so a row of 60; one 84 high gives 94.
    return std::max(60.0, text + 10);
}
