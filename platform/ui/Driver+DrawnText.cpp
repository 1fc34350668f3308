#include "platform/ui/DrawnText.h"
#include "platform/ui/Driver.h"
#include "platform/ui/TouchSequence.h"
#include "platform/ui/View.h"

namespace platform {

DriverResult Driver::tapDrawnText(const std::string& text) {
    auto view = find([&](const View& v) { return DrawnText::pointOf(v, text).has_value(); });
    if (!view) return DriverResult::failed("nothing draws \"" + text + "\"");
    const Point at = view->convertPoint_toView(*DrawnText::pointOf(*view, text), nullptr);
    if (auto down = touchDownAt(at); !down) return down;
    // A view that reads its touches itself (a link in rich text) takes no tap as a control
    // does; the finger went down and up on it all the same.
    const auto touched = touch_->view();
    const auto lifted = tapResult(*touched);
    return DriverResult::done(lifted.ok ? lifted.message
                                        : "tapped \"" + text + "\" where it is drawn");
}

}  // namespace platform
