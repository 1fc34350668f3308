#pragma once

namespace platform {

class ViewController;

// Whose status bar look applies while pages are presented: a page presented over the screen
// (not full screen) takes it over only when it captures it, as modal presentation's capture flag
// says on the platform.
class StatusBarAppearance {
  public:
    static bool modalPresentationCapturesStatusBarAppearance(ViewController& page);
    static void setModalPresentationCapturesStatusBarAppearance(ViewController& page,
                                                                bool captures);
    // The last page presented above `base` that covers the whole screen or captures the look,
    // else `base`.
    static ViewController* pageFor(ViewController& base);
};

}  // namespace platform
