#include "platform/ui/Screen.h"

#include <cmath>

#include "platform/foundation/SharedInstances.h"

namespace platform {

Screen& Screen::mainScreen() {
    static Screen* const screen = [] {
        auto* made = new Screen();
        SharedInstances::registerReset("Screen.main", [made] { *made = Screen(); });
        return made;
    }();
    return *screen;
}

double Screen::ceilToPixel(double points) const {
    const double scale = scale_ > 0 ? scale_ : 1;
    // A hair of slack so that a value already on a pixel is not pushed up by rounding noise.
    return std::ceil(points * scale - 1e-9) / scale;
}

}  // namespace platform
