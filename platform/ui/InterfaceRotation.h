#pragma once

#include <optional>

#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/ViewController.h"

namespace platform {

class Window;

// The interface's turns. A turn of the device turns the interface when the key window's top
// page allows the new orientation (it autorotates and lists it): the screen's bounds, the status
// bar, the safe area of the 375 × 812 phone, and every window whose top page allows it too, whose
// pages then hear viewWillTransitionToSize with the new size. Windows whose pages do not allow it
// keep their upright frames; when one of them becomes key while the interface lies on its side,
// the interface turns back to an orientation its page allows.
class InterfaceRotation {
  public:
    static constexpr double kDuration = 0.3;
    // The 375 × 812 phone on its side: clear of the sensor housing on either side and of the home
    // indicator below.
    static constexpr EdgeInsets kNotchedLyingInsets{0, 44, 21, 44};

    // The interface orientation a device orientation stands for (the landscape ones swap
    // names); nothing for face up, face down and unknown.
    static std::optional<InterfaceOrientation> interfaceOrientationFor(DeviceOrientation device);
    static InterfaceOrientationMask maskOf(InterfaceOrientation orientation);
    // The page that answers for a window: the page its root presents, topmost, else its root.
    static ViewController* topPage(Window& window);

    static void deviceDidTurn(DeviceOrientation device);
    static void fitKeyWindow();

  private:
    static bool allows(const ViewController& page, InterfaceOrientation orientation);
    static void turnTo(InterfaceOrientation orientation, bool forced);
};

}  // namespace platform
