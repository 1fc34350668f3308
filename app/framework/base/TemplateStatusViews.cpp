/*
 * Builds the two notices from shared helpers for the picture, the text line and the button.
 * Positions are computed once from the main screen's size, and nothing here moves the parts
 * afterwards. The views are returned without a parent; TemplateViewController adds them to its own
 * view, sets their frame and shows or hides them.
 */
#include "app/framework/base/TemplateStatusViews.h"

#include <string>

#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using platform::Rect;

namespace {

platform::Size screenSize() {
    return platform::Screen::mainScreen().bounds().size;
}

std::shared_ptr<platform::ImageView> picture(const char* name, const Rect& frame) {
    auto view = std::make_shared<platform::ImageView>(frame);
    view->setImage(platform::Image::imageNamed(name));
    return view;
}

std::shared_ptr<platform::Label> line(const Rect& frame, const platform::Color& color,
                                      double fontSize) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setTextColor(color);
    label->setFont(platform::Font::systemFontOfSize(fontSize));
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setBackgroundColor(platform::Color::clearColor());
    return label;
}

// Caps of 10 on the left and the top keep the button's corners in shape while the middle fills the
// frame. A missing image gives a null background.
std::shared_ptr<const platform::Image> stretched(const char* name) {
    auto image = platform::Image::imageNamed(name);
    return image ? image->stretchableImageWithLeftCapWidth(10, 10) : nullptr;
}

std::shared_ptr<platform::Button> reloadButton(TemplateViewController& page, double width) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    // Half the width less 60 centres the 120-wide button: on a screen 320 wide it runs from 100 to
    // 220.
    button->setFrame(Rect(width / 2 - 60, 300, 120, 40));
    button->setTitle(TemplateStatusViews::kReloadTitle, platform::control_state::Normal);
    button->setTitleColor(TemplateStatusViews::hintText(), platform::control_state::Normal);
    button->setBackgroundImage(stretched(TemplateStatusViews::kReloadNormal),
                               platform::control_state::Normal);
    button->setBackgroundImage(stretched(TemplateStatusViews::kReloadPressed),
                               platform::control_state::Highlighted);
    button->addTarget(&page, &TemplateViewController::loadDataAgain,
                      platform::control_events::TouchUpInside);
    return button;
}

}  // namespace

TemplateStatusViews::EmptyView TemplateStatusViews::makeEmptyView() {
    const auto [w, h] = screenSize();
    auto view = std::make_shared<platform::View>(Rect(0, 0, w, h));
    view->setBackgroundColor(emptyBackground());
    // Half of the picture's 45 is taken off the middle, so at a width of 320 it starts at 137.5.
    // It ends at 170, which leaves 30 above the text line.
    view->addSubview(picture(kEmptyImage, Rect(w * 0.5 - 22.5, 125, 45, 45)));
    auto label = line(Rect(0, 200, w, 20), emptyText(), 18);
    view->addSubview(label);
    // The label goes back without text beside its view, so that the page can set the text at each
    // showing without searching the subviews.
    return {view, label};
}

std::shared_ptr<platform::View> TemplateStatusViews::makeNetworkErrorView(
    TemplateViewController& page) {
    const auto [w, h] = screenSize();
    auto view = std::make_shared<platform::View>(Rect(0, 0, w, h));
    view->setBackgroundColor(pageBackground());
    view->addSubview(picture(kNetworkImage, Rect(w / 2 - 58, 90, 116, 82)));
    auto headline = line(Rect(0, 200, w, 20), headlineText(), 18);
    headline->setText(kNetworkHeadline);
    view->addSubview(headline);
    auto hint = line(Rect(0, 230, w, 20), hintText(), 14);
    hint->setText(kNetworkHint);
    view->addSubview(hint);
    view->addSubview(reloadButton(page, w));
    return view;
}
