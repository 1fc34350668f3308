#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

constexpr int kDragSteps = 4;
// Past any refresh header's trigger, and past the end for a load-more footer.
constexpr double kPullDistance = 80;
constexpr double kPastEndDistance = 40;

DriverResult done(std::string message) {
    return {true, std::move(message)};
}
DriverResult failed(std::string message) {
    return {false, std::move(message)};
}

template <class T>
void collectShown(const std::shared_ptr<View>& view, std::vector<std::shared_ptr<T>>& out) {
    if (view->isHidden() || view->alpha() < 0.01) return;
    const auto& subs = view->subviews();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) collectShown(*it, out);
    if (auto typed = std::dynamic_pointer_cast<T>(view); typed && Driver::isShown(*typed))
        out.push_back(typed);
}

}  // namespace

std::shared_ptr<ScrollView> Driver::findScrollView() const {
    settle();
    Window* window = mainWindow();
    if (!window) return nullptr;
    std::vector<std::shared_ptr<ScrollView>> shown;
    collectShown(sharedFrom<View>(window), shown);
    return shown.empty() ? nullptr : shown.front();
}

DriverResult Driver::drag(const std::shared_ptr<ScrollView>& view, Point delta) {
    settle();
    if (!view || !isShown(*view)) return failed("the scroll view is not on screen");
    if (Application::sharedApplication().isIgnoringInteractionEvents())
        return failed("the application ignores touches now");
    // In steps, as a finger moves, so that what follows the offset sees it pass.
    const Point step{delta.x / kDragSteps, delta.y / kDragSteps};
    for (int i = 0; i < kDragSteps; ++i) {
        if (!view->dragByUser(step)) return failed("the scroll view does not scroll");
    }
    return done("dragged");
}

DriverResult Driver::endDrag(const std::shared_ptr<ScrollView>& view, Point velocity) {
    if (!view || !view->endDraggingByUser(velocity)) return failed("no finger on the scroll view");
    settle();
    return done("released");
}

DriverResult Driver::swipe(const std::shared_ptr<ScrollView>& view, Point delta, Point velocity) {
    if (auto moved = drag(view, delta); !moved) return moved;
    return endDrag(view, velocity);
}

DriverResult Driver::scrollToPage(const std::shared_ptr<ScrollView>& view, long page) {
    if (!view) return failed("no scroll view");
    const Size size = view->bounds().size;
    const bool across = view->contentSize().width > size.width;
    const Point to = across ? Point{page * size.width, view->contentOffset().y}
                            : Point{view->contentOffset().x, page * size.height};
    const Point lowest = view->minimumContentOffset();
    const Point highest = view->maximumContentOffset();
    if (to.x < lowest.x || to.x > highest.x || to.y < lowest.y || to.y > highest.y)
        return failed("the scroll view has no page " + std::to_string(page));
    return swipe(view, to - view->contentOffset());
}

DriverResult Driver::pullToRefresh(const std::shared_ptr<ScrollView>& view) {
    if (!view) return failed("no scroll view");
    const double to = view->minimumContentOffset().y - kPullDistance;
    return swipe(view, {0, to - view->contentOffset().y});
}

DriverResult Driver::scrollPastEnd(const std::shared_ptr<ScrollView>& view) {
    if (!view) return failed("no scroll view");
    const double to = view->maximumContentOffset().y + kPastEndDistance;
    return swipe(view, {0, to - view->contentOffset().y});
}

}  // namespace platform
