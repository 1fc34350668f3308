/*
 * Places labels and buttons down a view from a running position, y_. Each call puts its item at y_
 * and then moves y_ on by the item's height and the gap, so the order of calls is the order on the
 * page. Items placed earlier are not laid out again.
 */
#include "app/framework/pages/KibTextColumn.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace {

constexpr double kMargin = 15;
constexpr double kGap = 8;
constexpr double kLineHeight = 20;
constexpr double kButtonHeight = 44;

}  // namespace

// Only a reference to the view is kept, so the view must outlive the column.
KibTextColumn::KibTextColumn(platform::View& view, double top) : view_(view), y_(top) {}

double KibTextColumn::width() const {
    // A view narrower than both margins, 30 points, gives 0 instead of a negative width.
    return std::max(0.0, view_.bounds().size.width - 2 * kMargin);
}

std::shared_ptr<platform::Label> KibTextColumn::addLabel(const std::string& text) {
    auto label =
        std::make_shared<platform::Label>(platform::Rect(kMargin, y_, width(), kLineHeight));
    label->setNumberOfLines(0);
    label->setText(text);
    // Rounded up so that no part of a line is cut off: a text 33.4 high gets 34, and y_ moves on
    // by 42. A shorter text still gets 20.
    const double height = std::max(kLineHeight, std::ceil(label->intrinsicHeightForWidth(width())));
    label->setFrame(platform::Rect(kMargin, y_, width(), height));
    view_.addSubview(label);
    y_ += height + kGap;
    return label;
}

std::shared_ptr<platform::Button> KibTextColumn::addButton(const std::string& title) {
    auto button =
        std::make_shared<platform::Button>(platform::Rect(kMargin, y_, width(), kButtonHeight));
    button->setTitle(title, platform::control_state::Normal);
    view_.addSubview(button);
    y_ += kButtonHeight + kGap;
    return button;
}
