#include "platform/ui/Screen.h"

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

}  // namespace platform
