/*
 * Builds the views and values the attendance pages have in common. The functions keep no state:
 * each call returns a new view or styles the one passed in, and the caller adds it to its page and
 * connects its actions.
 */
#include "app/enrolment/attendance/WyxSignLook.h"

#include "app/framework/base/KibPageFit.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

double WyxSignLook::screenWidth() {
    return platform::Screen::mainScreen().bounds().size.width;
}

platform::Color WyxSignLook::blue() {
    return platform::Color::colorWithRed(3 / 255.0, 169 / 255.0, 244 / 255.0);
}

void WyxSignLook::hairlineBorder(platform::View& view, double cornerRadius) {
    // Border widths are in points, so one pixel is 1 / scale: 0.5 on a screen of scale 2, a third
    // of a point on scale 3.
    view.layer().setBorderWidth(1 / platform::Screen::mainScreen().scale());
    view.layer().setBorderColor(platform::Color::lightGrayColor());
    view.layer().setCornerRadius(cornerRadius);
}

std::shared_ptr<platform::TableView> WyxSignLook::groupedTable(platform::View& page) {
    // The page is fitted below the bars before its bounds are read for the table's frame.
    KibPageFit::standBelowBars(page);
    auto table =
        std::make_shared<platform::TableView>(page.bounds(), platform::TableViewStyle::Grouped);
    KibPageFit::fills(*table);
    return table;
}

std::shared_ptr<platform::View> WyxSignLook::dayHeader(const std::string& day, double left,
                                                       bool bold) {
    // The width comes from the screen, not from the table. The label's 20 points with 10 above and
    // below fill the height of 40, which a table using this header has to return as its header
    // height.
    auto header = std::make_shared<platform::View>(platform::Rect{0, 0, screenWidth(), 40});
    header->setBackgroundColor(platform::Color::whiteColor());
    auto label = std::make_shared<platform::Label>(platform::Rect{left, 10, 200, 20});
    label->setFont(bold ? platform::Font::boldSystemFontOfSize(15)
                        : platform::Font::systemFontOfSize(14));
    label->setTextColor(platform::Color::darkTextColor());
    label->setText(day);
    header->addSubview(label);
    return header;
}

std::shared_ptr<platform::Button> WyxSignLook::confirmButton(const platform::Rect& frame) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::System);
    button->setFrame(frame);
    button->setBackgroundColor(blue());
    // The title is fixed here, while the frame is the caller's and no action is attached yet.
    button->setTitle("确定", platform::control_state::Normal);
    button->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    return button;
}
