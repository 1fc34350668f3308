/*
 * Sizes a page for the space below the bars and sets the resizing masks that let its parts follow
 * later size changes. A 320 by 568 screen gives a page of 320 by 504.
 */
#include "app/framework/base/KibPageFit.h"

#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

void KibPageFit::standBelowBars(platform::View& page) {
    if (page.superviewPointer()) return;
    const auto screen = platform::Screen::mainScreen().bounds();
    page.setFrame({0, 0, screen.width(), screen.height() - kBarsHeight});
}

void KibPageFit::fills(platform::View& area) {
    area.setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                             platform::autoresizing::FlexibleHeight);
}

void KibPageFit::staysAtFoot(platform::View& bar) {
    // The margin above the bar takes up a change of height.
    bar.setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                            platform::autoresizing::FlexibleTopMargin);
}

void KibPageFit::staysAtTop(platform::View& bar) {
    bar.setAutoresizingMask(platform::autoresizing::FlexibleWidth);
}
