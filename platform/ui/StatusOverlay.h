#pragma once

#include <string>

namespace platform {

class StatusOverlayView;
class Window;

// The status overlay pages show: busy (with an optional text) until dismissed; success, error
// or information with a text for a duration. It shows in the front window of normal level (the
// key window when there is none), over everything in it.
class StatusOverlay {
  public:
    static constexpr double kDefaultDuration = 1.5;

    static void show();
    static void showWithStatus(const std::string& text);
    static void showSuccessWithStatus(const std::string& text, double duration = kDefaultDuration);
    static void showErrorWithStatus(const std::string& text, double duration = kDefaultDuration);
    static void showInfoWithStatus(const std::string& text, double duration = kDefaultDuration);
    static void dismiss();

    // The window it shows in now, and its overlay there (null before the first showing).
    static Window* hostWindow();
    static StatusOverlayView* current();
};

}  // namespace platform
