/*
 * Makes the plain building blocks of the transfer pages through static functions that share no
 * state, so they can be called in whatever order a page needs. The sizes come from the main
 * screen's bounds, read afresh on each call; a view keeps the frame it was given if the bounds
 * change afterwards. A centred label is an ordinary label with its alignment changed, and the
 * footer takes over a button that the caller has already made.
 */
#include "app/transfer/views/KibTransferLook.h"

#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

platform::Color KibTransferLook::pageColor() {
    return platform::Color::colorWithRed(0.937, 0.937, 0.957);
}

double KibTransferLook::screenWidth() {
    return platform::Screen::mainScreen().bounds().size.width;
}

double KibTransferLook::screenHeight() {
    return platform::Screen::mainScreen().bounds().size.height;
}

std::shared_ptr<platform::Label> KibTransferLook::label(const platform::Rect& frame, double size,
                                                        double white, bool bold) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setFont(bold ? platform::Font::boldSystemFontOfSize(size)
                        : platform::Font::systemFontOfSize(size));
    label->setTextColor(platform::Color::colorWithWhite(white));
    label->setBackgroundColor(platform::Color::clearColor());
    return label;
}

std::shared_ptr<platform::Label> KibTransferLook::centredLabel(const platform::Rect& frame,
                                                               double size, double white,
                                                               bool bold) {
    auto made = label(frame, size, white, bold);
    made->setTextAlignment(platform::TextAlignment::Center);
    return made;
}

std::shared_ptr<platform::Button> KibTransferLook::button(const platform::Rect& frame,
                                                          const std::string& title,
                                                          const std::string& image,
                                                          platform::Color titleColor) {
    auto button = std::make_shared<platform::Button>();
    button->setFrame(frame);
    button->setTitle(title, platform::control_state::Normal);
    button->setTitleColor(titleColor, platform::control_state::Normal);
    button->setBackgroundImage(platform::Image::imageNamed(image), platform::control_state::Normal);
    return button;
}

std::shared_ptr<platform::View> KibTransferLook::buttonFooter(
    double height, double y, const std::shared_ptr<platform::Button>& button) {
    auto footer = std::make_shared<platform::View>(platform::Rect{0, 0, screenWidth(), height});
    footer->setBackgroundColor(platform::Color::clearColor());
    // Of the button's old frame only the height survives; x, y and width are replaced. On a screen
    // 320 wide the button runs from 10 to 310, so the caller may create it with any x and width,
    // but must give it the right height.
    auto frame = button->frame();
    button->setFrame({10, y, screenWidth() - 20, frame.size.height});
    footer->addSubview(button);
    return footer;
}

double KibTransferLook::columnWidth() {
    const bool seven = platform::Device::currentDevice().systemVersionNumber() >= 7;
    // Three equal columns share what the side margins leave. On a screen 320 wide that is (320 −
    // 20) / 3 = 100 from system version 7 on, and (320 − 40) / 3 ≈ 93.3 before it.
    return (screenWidth() - (seven ? 20 : 40)) / 3;
}

std::shared_ptr<platform::TableView> KibTransferLook::groupedTable(const platform::Rect& frame) {
    auto table = std::make_shared<platform::TableView>(frame, platform::TableViewStyle::Grouped);
    table->setSectionHeaderHeight(0);
    table->setSectionFooterHeight(0);
    table->setBackgroundColor(pageColor());
    return table;
}
