/*
 * Builds the placeholder for an empty table in code and registers it under a layout name, so
 * viewFromXIB() can get it like a layout from a nib. The builder hands the label and the picture's
 * vertical constraint to the view as outlets; setTitle() and setCenterYOffset() later work through
 * these.
 */
#include "app/framework/list/WyxRevTableEmptyView.h"

#include "app/session/extensions/UIView_Extension.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace {

using platform::LayoutAttribute;

// The layout: a 100-point picture centred in the view (its vertical centre the outlet), a
// centred grey line 15 points under it.
platform::Nib::Objects buildLayout(platform::Object*) {
    // The width comes from the main screen at build time; the height of 400 is a starting value
    // the caller can replace through the frame.
    const double width = platform::Screen::mainScreen().bounds().size.width;
    auto view = std::make_shared<WyxRevTableEmptyView>();
    view->setFrame(platform::Rect(0, 0, width, 400));
    auto picture = std::make_shared<platform::ImageView>(
        platform::Image::imageNamed(WyxRevTableEmptyView::kImage));
    auto label = std::make_shared<platform::Label>();
    label->setFont(platform::Font::systemFontOfSize(14));
    label->setTextColor(platform::Color::colorWithWhite(0.6, 1));
    label->setTextAlignment(platform::TextAlignment::Center);
    view->addSubview(picture);
    view->addSubview(label);
    picture->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.width().equalTo(100);
        make.height().equalTo(100);
        make.centerX().equalTo(view);
    });
    // Made apart from the other constraints because its constant is changed later, so the view
    // needs a handle to it.
    auto centerY = platform::LayoutConstraint::constraintWithItem(
        picture.get(), LayoutAttribute::CenterY, platform::LayoutRelation::Equal, view.get(),
        LayoutAttribute::CenterY, 1, 0);
    picture->addConstraint(centerY);
    label->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.left().equalTo(view);
        make.right().equalTo(view);
        // Tied to the picture, not to the view, so the text follows when the picture is shifted.
        make.top().equalTo(picture->mas_bottom()).offset(15);
    });
    view->setImgCenterYCos(centerY);
    view->setLabel(label);
    return {view};
}

// Runs during static initialisation, so the name is registered before ordinary code asks for the
// layout.
const platform::Nib::Registration kLayout(WyxRevTableEmptyView::kLayoutName, buildLayout);

}  // namespace

std::shared_ptr<WyxRevTableEmptyView> WyxRevTableEmptyView::viewFromXIB() {
    return UIView_Extension::viewFromXIB<WyxRevTableEmptyView>(kLayoutName);
}

void WyxRevTableEmptyView::setTitle(const std::string& title) {
    title_ = title;
    // The title is kept even when there is no label to show it.
    if (auto line = label()) line->setText(title_);
}

void WyxRevTableEmptyView::setCenterYOffset(double offset) {
    centerYOffset_ = offset;
    // The constant is added to the view's centre, so a positive offset moves the picture down: in
    // a view 400 high, 30 puts its centre at 230 and the text at 295.
    if (auto constraint = imgCenterYCos()) constraint->setConstant(offset);
}
