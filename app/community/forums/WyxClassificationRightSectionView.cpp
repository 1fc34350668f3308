/*
 * Draws a section header of the right pane and passes its two gestures on as blocks carrying the
 * section number. The layout struct builds the subviews and wires the tap and the arrow; the owner
 * then sets section, model and blocks. Whether a forum is expanded lives in the model, and
 * currentDir_ only mirrors it for the arrow, so a freshly built header shows the right direction.
 */
#include "app/community/forums/WyxClassificationRightSectionView.h"

#include <cmath>

#include "app/community/model/WyxClassification.h"
#include "app/session/extensions/UIView_Extension.h"
#include "platform/foundation/Json.h"
#include "platform/ui/AffineTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TapGestureRecognizer.h"

using platform::Rect;

// The header: the title from the left, the arrow button at the right edge; a tap on the view
// and the arrow are wired as the layout's two actions.
struct WyxClassificationRightSectionViewLayout {
    // Laid out for a width of 255: the title ends at 195 and the arrow covers 210 to 255. The
    // targets are the header itself, which also holds the button and the recognizer, so a plain
    // pointer is passed.
    static platform::Nib::Objects build(platform::Object*) {
        auto header = std::make_shared<WyxClassificationRightSectionView>();
        auto title = std::make_shared<platform::Label>(Rect(15, 0, 180, 45));
        title->setFont(platform::Font::systemFontOfSize(15));
        title->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
        auto arrow = std::make_shared<platform::Button>(Rect(210, 0, 45, 45));
        arrow->setImage(platform::Image::imageNamed(WyxClassificationRightSectionView::kArrowImage),
                        platform::control_state::Normal);
        arrow->setAutoresizingMask(platform::autoresizing::FlexibleLeftMargin);
        arrow->addTarget(header.get(), &WyxClassificationRightSectionView::arrowBtnClicked,
                         platform::control_events::TouchUpInside);
        header->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
            header.get(), &WyxClassificationRightSectionView::tapGesture));
        header->addSubview(title);
        header->addSubview(arrow);
        header->titleLabel_ = title;
        header->arrowBtn_ = arrow;
        return {header};
    }
};

namespace {
const platform::Nib::Registration kClassificationRightSectionViewLayout(
    WyxClassificationRightSectionView::kClassName, WyxClassificationRightSectionViewLayout::build);
}  // namespace

// The title replaces the two characters of the placeholder, so "A" gives "进入A". kEnterFormat must
// contain "%@": otherwise find returns npos and replace throws std::out_of_range.
std::string WyxClassificationRightSectionView::enterTitle(const std::string& title) {
    std::string text = kEnterFormat;
    text.replace(text.find("%@"), 2, title);
    return text;
}

WyxClassificationRightSectionView::WyxClassificationRightSectionView()
    : platform::View(Rect(0, 0, 255, kHeight)) {
    setBackgroundColor(platform::Color::whiteColor());
    UIView_Extension::addBorderLine(*this, 2, platform::Color::colorWithWhite(0.9, 1));
}

std::shared_ptr<WyxClassificationRightSectionView>
WyxClassificationRightSectionView::viewFromXIB() {
    return UIView_Extension::viewFromXIB<WyxClassificationRightSectionView>(kClassName);
}

void WyxClassificationRightSectionView::setClassification(
    std::shared_ptr<WyxClassification> classification) {
    classification_ = std::move(classification);
    if (!classification_) return;
    const auto title = platform::Json::text(classification_->title()).value_or("");
    const bool entry = classification_->isEnterClassification();
    if (auto label = titleLabel()) label->setText(entry ? enterTitle(title) : title);
    if (auto arrow = arrowBtn()) arrow->setHidden(entry);
    // The direction comes from the model, so a header built again after a reload keeps the forum's
    // expanded state.
    turnArrow(classification_->isSpread() ? kExpanded : kCollapsed);
}

void WyxClassificationRightSectionView::turnArrow(int direction) {
    currentDir_ = direction;
    // Expanded shows the image as drawn; collapsed turns it by -90 degrees, so a downward arrow
    // points right.
    if (auto arrow = arrowBtn())
        arrow->setTransform(direction == kExpanded
                                ? platform::AffineTransform::identity()
                                : platform::AffineTransform::rotation(-M_PI / 2));
}

void WyxClassificationRightSectionView::tapGesture() {
    if (tapBlock_) tapBlock_(section_);
}

void WyxClassificationRightSectionView::arrowBtnClicked() {
    // The block runs first and decides: on false, as for a forum without children, the arrow stays
    // as it is. Without a block nothing turns.
    if (arrowBtnBlock_ && arrowBtnBlock_(section_))
        turnArrow(currentDir_ == kExpanded ? kCollapsed : kExpanded);
}
