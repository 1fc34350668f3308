#include "platform/ui/DrawnText.h"
#include "platform/ui/Driver.h"
#include "platform/ui/View.h"

namespace platform {

DriverResult Driver::tapDrawnText(const std::string& text) {
    auto view = find([&](const View& v) { return DrawnText::pointOf(v, text).has_value(); });
    if (!view) return DriverResult::failed("nothing draws \"" + text + "\"");
    const Point at = view->convertPoint_toView(*DrawnText::pointOf(*view, text), nullptr);
    auto result = tapAt(at);
    if (result.ok) result.message = "tapped \"" + text + "\" where it is drawn";
    return result;
}

}  // namespace platform
