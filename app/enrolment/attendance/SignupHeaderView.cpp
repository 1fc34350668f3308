/*
 * Stacks the class name and the person line in a white panel and grows its own frame to fit a name
 * of several lines. The constructor does it all, measuring the name first.
 */
#include "app/enrolment/attendance/SignupHeaderView.h"

#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

SignupHeaderView::SignupHeaderView(const platform::Rect& frame, const std::string& className,
                                   const std::string& userName)
    : platform::View(frame) {
    const double width = frame.size.width;
    auto name = std::make_shared<platform::Label>(platform::Rect{20, 13, width - 40, 0});
    name->setFont(platform::Font::boldSystemFontOfSize(16));
    name->setNumberOfLines(0);
    name->setText(className);
    // Font, line count and text have to be set before this measurement, since the wrapped height
    // depends on them.
    const double nameHeight = std::ceil(name->sizeThatFits({width - 40, 1e6}).height);
    name->setFrame({20, 13, width - 40, nameHeight});
    // With a frame 74 high and a name 40 high this gives 98: the panel takes 88, and the person
    // line starts at 61 and stays 13 high.
    const double height = frame.size.height - 16 + nameHeight;
    setFrame({frame.origin.x, frame.origin.y, width, height});
    setBackgroundColor(platform::Color::clearColor());
    auto panel = std::make_shared<platform::View>(platform::Rect{0, 0, width, height - 10});
    panel->setBackgroundColor(platform::Color::whiteColor());
    auto person = std::make_shared<platform::Label>(platform::Rect{
        20, 13 + nameHeight + 8, width - 40, height - 10 - 14 - (13 + nameHeight + 8)});
    person->setFont(platform::Font::boldSystemFontOfSize(13));
    person->setTextColor(platform::Color::grayColor());
    person->setText("学员：" + userName);
    panel->addSubview(name);
    panel->addSubview(person);
    addSubview(panel);
}
