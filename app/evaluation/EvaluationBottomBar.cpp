/*
 * Makes the bar along a page's bottom edge and the round button meant for it. make adds the bar to
 * the page and returns it; pillButton only builds and places its button, so the caller passes the
 * bar's bounds and adds the button itself.
 */
#include "app/evaluation/EvaluationBottomBar.h"

#include "app/evaluation/EvaluationLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

std::shared_ptr<platform::View> EvaluationBottomBar::make(platform::View& page) {
    const auto bounds = page.bounds();
    const double height = EvaluationLayout::kBottomBarHeight;
    // The half point of excess on the left, right and bottom pushes those borders off the page. On
    // a 320 × 568 page the bar starts at -0.5, 514 and ends at 320.5, 568.5.
    auto bar = std::make_shared<platform::View>(
        platform::Rect{-0.5, bounds.size.height - height, bounds.size.width + 1, height + 0.5});
    bar->setBackgroundColor(platform::Color::colorWithWhite(0.97));
    bar->layer().setBorderWidth(0.5);
    bar->layer().setBorderColor(platform::Color::colorWithWhite(0.81));
    // A flexible top margin keeps the bar at the bottom when the page's height changes.
    bar->setAutoresizingMask(platform::autoresizing::FlexibleTopMargin |
                             platform::autoresizing::FlexibleWidth);
    page.addSubview(bar);
    return bar;
}

std::shared_ptr<platform::Button> EvaluationBottomBar::pillButton(const char* title,
                                                                  const platform::Rect& barBounds) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    // A bar 321 wide puts the button at 100.5, which is 100 on the page and so centred in 320. The
    // visible height of 54 gives 15 above and below.
    button->setFrame(
        {(barBounds.size.width - 120) / 2, (EvaluationLayout::kBottomBarHeight - 24) / 2, 120, 24});
    // Half the height of 24, which makes the ends semicircles.
    button->layer().setCornerRadius(12);
    button->setBackgroundColor(platform::Color::colorWithRed(0.23, 0.66, 0.96));
    button->setTitle(title, platform::control_state::Normal);
    button->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    button->titleLabel()->setFont(platform::Font::systemFontOfSize(15));
    return button;
}
