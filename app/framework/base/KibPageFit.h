#pragma once

namespace platform {
class View;
}  // namespace platform

// How a page laid out for the screen below the status and navigation bars keeps fitting when it
// is shown elsewhere (in a tab above the tab bar, in a drawer, presented). The page's view
// stands at the pushed size while the page lays out, so the screen figures it uses are its own
// bounds; the views marked here then follow the view as its owner frames it.
class KibPageFit {
  public:
    // What the status bar and an opaque navigation bar take of the screen.
    static constexpr double kBarsHeight = 64;

    // The page's view at the screen's width and the screen's height less the bars, at the top
    // left; left as it is once an owner has put it on screen.
    static void standBelowBars(platform::View& page);
    // The page's list or scroll area: grows and shrinks with the page's width and height.
    static void fills(platform::View& area);
    // A bar along the page's foot: keeps its height and its distance from the page's bottom.
    static void staysAtFoot(platform::View& bar);
    // A bar along the page's top (a segment bar): keeps its place and height, takes the width.
    static void staysAtTop(platform::View& bar);
};
