/*
 * Draws one row of the time range menu from a label, a check mark and a line laid out for a width
 * of 180. The table drives its look: setTitle fills it for a row, while the selected and
 * highlighted states recolour the text, and selection alone also shows the mark. Since cells are
 * reused, setTitle decides anew each time whether the line shows.
 */
#include "app/community/filter/ZoneMenuCell.h"

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kWidth = 180;
constexpr double kHeight = 35;

}  // namespace

// The mark is 12 by 9: its left edge is 180 - 30 - 12 = 138, which leaves 30 at the right, and its
// top of 13 leaves 35 - 13 - 9 = 13 below, so it sits in the middle.
ZoneMenuCell::ZoneMenuCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : platform::TableViewCell(style, std::move(reuseIdentifier)),
      titleLabel_(std::make_shared<platform::Label>(platform::Rect{20, 0, kWidth - 60, kHeight})),
      selectedImgView_(
          std::make_shared<platform::ImageView>(platform::Rect{kWidth - 30 - 12, 13, 12, 9})),
      line_(std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, 0.5})) {
    setFrame({0, 0, kWidth, kHeight});
    // The parts are placed in a content view of the menu's width.
    contentView()->setFrame(bounds());
    setBackgroundColor(platform::Color::clearColor());
    contentView()->setBackgroundColor(platform::Color::clearColor());
    titleLabel_->setFont(platform::Font::systemFontOfSize(16));
    titleLabel_->setTextColor(platform::Color::whiteColor());
    selectedImgView_->setImage(platform::Image::imageNamed(kCheckImage));
    // The mark keeps its distance from the right edge as the cell widens.
    selectedImgView_->setAutoresizingMask(platform::autoresizing::FlexibleLeftMargin);
    selectedImgView_->setHidden(true);
    line_->setBackgroundColor(platform::Color::colorWithWhite(0.7, 1));
    line_->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
    // The element type is spelled out because the three pointers have different types and need a
    // common one to share a list.
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             titleLabel_, selectedImgView_, line_})
        contentView()->addSubview(part);
}

void ZoneMenuCell::setTitle(const std::string& title, platform::IndexPath path) {
    titleLabel_->setText(title);
    line_->setHidden(path.row == 0);
}

void ZoneMenuCell::setSelected(bool selected, bool animated) {
    platform::TableViewCell::setSelected(selected, animated);
    selectedImgView_->setHidden(!selected);
    titleLabel_->setTextColor(selected ? highlightColor() : platform::Color::whiteColor());
}

// A press only recolours the text; the mark stays as the selection left it.
void ZoneMenuCell::setHighlighted(bool highlighted, bool animated) {
    platform::TableViewCell::setHighlighted(highlighted, animated);
    titleLabel_->setTextColor(highlighted ? pressedColor() : platform::Color::whiteColor());
}

// Colour parts run from 0 to 1, so 204 of 255 becomes 0.8, a warm yellow.
platform::Color ZoneMenuCell::highlightColor() {
    return platform::Color::colorWithRed(255.0 / 255, 204.0 / 255, 0, 1);
}

platform::Color ZoneMenuCell::pressedColor() {
    return platform::Color::colorWithWhite(0.8, 1);
}
