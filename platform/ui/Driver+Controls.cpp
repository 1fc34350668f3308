/*
 * Operates pickers, switches, star ratings and segmented controls as a person would, and reports
 * each outcome as a DriverResult. The overloads that take a title search for the control first,
 * then hand the view and index to the overload that takes a view. That one settles, checks that a
 * finger could reach the control and only then asks it to change. Switches and stars are worked
 * through taps and touches instead, so they do not use the reachability check here.
 */
#include "platform/ui/Application.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Driver.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/StarRatingView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

constexpr auto done = &DriverResult::done;
constexpr auto failed = &DriverResult::failed;

// A finger reaches the view: it is shown, touches are taken, and nothing covers its centre.
DriverResult reachable(const View& view) {
    if (!Driver::isShown(view)) return failed("the view is not on screen");
    if (Application::sharedApplication().isIgnoringInteractionEvents())
        return failed("the application ignores touches now");
    // The centre is converted to the window's coordinates because the hit test below starts at the
    // window.
    const Point at = view.convertPoint_toView(view.bounds().center(), nullptr);
    auto hit = sharedFrom<View>(view.window())->hitTest(at);
    // A hit on a descendant still counts, since a control's own subviews may lie over its centre.
    // Only a view outside this subtree counts as a cover.
    if (!hit || (hit.get() != &view && !hit->isDescendantOfView(&view)))
        return failed("the view is covered");
    return done("");
}

// Gives null for a null view as well as for one of another type, so callers need a single check.
// The pointer does not own the view; the caller's shared pointer must outlive it.
template <class T>
T* as(const std::shared_ptr<View>& view) {
    return dynamic_cast<T*>(view.get());
}

}  // namespace

DriverResult Driver::pickRow(const std::shared_ptr<View>& view, long row, long component) {
    settle();
    auto* picker = as<PickerView>(view);
    if (!picker) return failed("no picker wheel");
    // Checked before the selection, so a covered or hidden wheel is left unchanged.
    if (auto result = reachable(*picker); !result) return result;
    if (!picker->selectRowByUser(row, component))
        return failed("the wheel has no row " + std::to_string(row));
    return done("picked row " + std::to_string(row));
}

DriverResult Driver::pickRow(const std::string& title) {
    // Filled in by the search below when a title matches, so they are meaningful only if a view
    // was found.
    long row = -1, component = -1;
    auto view = find([&](const View& v) {
        auto* picker = dynamic_cast<PickerView*>(const_cast<View*>(&v));
        if (!picker) return false;
        // Components are searched in order and rows within each, so a title present in two
        // components resolves to the lower component.
        for (long c = 0; c < picker->numberOfComponents(); ++c) {
            for (long r = 0; r < picker->numberOfRowsInComponent(c); ++r) {
                if (picker->titleForRow(r, c) != title) continue;
                row = r;
                component = c;
                return true;
            }
        }
        return false;
    });
    if (!view) return failed("no picker wheel shows \"" + title + "\"");
    return pickRow(view, row, component);
}

DriverResult Driver::pickDate(const std::shared_ptr<View>& view, double date) {
    settle();
    auto* picker = as<DatePicker>(view);
    if (!picker) return failed("no date picker");
    if (auto result = reachable(*picker); !result) return result;
    if (!picker->pickDateByUser(date)) return failed("the date picker is disabled");
    // The text is read after the pick, so the message carries what the picker shows for the new
    // date.
    return done("picked " + picker->shownText());
}

DriverResult Driver::pickDate(double date) {
    auto view = findDatePicker();
    if (!view) return failed("no date picker is shown");
    return pickDate(view, date);
}

std::shared_ptr<DatePicker> Driver::findDatePicker() const {
    return std::dynamic_pointer_cast<DatePicker>(
        find([](const View& v) { return dynamic_cast<const DatePicker*>(&v) != nullptr; }));
}

// The target is the word "switch" for one found by type alone, a handle starting with "#", or the
// text of a label beside the switch. The order matters: a label reading "switch" is not looked up
// as text.
DriverResult Driver::toggle(const std::string& target) {
    std::shared_ptr<View> view;
    if (target == "switch") {
        view = find([](const View& v) { return dynamic_cast<const Switch*>(&v) != nullptr; });
    } else if (target.starts_with("#")) {
        view = findHandle(target);
    } else if (auto label = findText(target)) {
        // The switch on the label's row, to its right.
        const Rect at = label->convertRect_toView(label->bounds(), nullptr);
        view = find([&](const View& v) {
            if (!dynamic_cast<const Switch*>(&v)) return false;
            const Rect place = v.convertRect_toView(v.bounds(), nullptr);
            // The one point of slack lets a label ending at 100 match a switch starting at 99. The
            // switch's middle must also lie between the label's top and bottom.
            return place.minX() >= at.maxX() - 1 && place.midY() >= at.minY() &&
                   place.midY() <= at.maxY();
        });
    }
    // A handle can lead to a view of another kind, so the type is checked here, which makes the
    // static cast below valid.
    if (!view || !dynamic_cast<Switch*>(view.get())) return failed("no switch for " + target);
    auto* control = static_cast<Switch*>(view.get());
    if (auto tapped = tapView(view); !tapped) return tapped;
    // Read after the tap, so the message gives the resulting state and not the one before it.
    return done(std::string("switch ") + (control->isOn() ? "on" : "off"));
}

DriverResult Driver::rate(double value, const std::string& after) {
    settle();
    std::optional<double> below;
    if (!after.empty()) {
        auto label = findText(after);
        if (!label) return failed("no text " + after);
        // Only the label's top is kept, so stars on the same row as the text qualify as long as
        // their top is not higher.
        below = label->convertRect_toView(label->bounds(), nullptr).minY();
    }
    // The highest on screen (below the text when one is named), as a person reads the page.
    std::shared_ptr<StarRatingView> stars;
    double top = 0;
    find([&](const View& v) {
        const auto* candidate = dynamic_cast<const StarRatingView*>(&v);
        if (!candidate || !isShown(v)) return false;
        const double y = v.convertRect_toView(v.bounds(), nullptr).minY();
        if (below && y < *below) return false;
        // The strict comparison keeps the first candidate met when two have the same top.
        if (!stars || y < top) {
            // Kept alive: a change of the stars may rebuild the row that holds them.
            stars = sharedFrom(const_cast<StarRatingView*>(candidate));
            top = y;
        }
        // Returning false even for a candidate keeps the search going, so the highest one can be
        // chosen from all those visited; the result is in stars, not in what find returns.
        return false;
    });
    if (!stars) return failed(after.empty() ? "no star control" : "no star control after " + after);
    if (value < 0 || value > static_cast<double>(stars->maximumValue()))
        return failed("the stars give 0 to " + std::to_string(stars->maximumValue()));
    const Rect place = stars->convertRect_toView(stars->bounds(), nullptr);
    const double fraction = StarRatingView::fractionForValue(value, stars->maximumValue());
    // The value becomes a place along the control: a left edge at 20, a width of 100 and a
    // fraction of 0.5 touch at x 70.
    const Point at{place.minX() + fraction * place.width(), place.midY()};
    if (auto down = touchDownAt(at); !down) return down;
    touchUp();
    return done(stars->screenLine());
}

DriverResult Driver::pickSegment(const std::shared_ptr<View>& view, long segment) {
    settle();
    auto* control = as<SegmentedControl>(view);
    if (!control) return failed("no segmented control");
    if (auto result = reachable(*control); !result) return result;
    if (!control->selectSegmentByUser(segment))
        return failed("the segment " + std::to_string(segment) + " cannot be picked");
    return done("picked segment " + std::to_string(segment));
}

DriverResult Driver::pickSegment(const std::string& title) {
    // Set together with the match in the search below; the first segment with the title wins.
    long segment = -1;
    auto view = find([&](const View& v) {
        auto* control = dynamic_cast<const SegmentedControl*>(&v);
        if (!control) return false;
        for (long i = 0; i < control->numberOfSegments(); ++i) {
            if (control->titleForSegmentAtIndex(i) != title) continue;
            segment = i;
            return true;
        }
        return false;
    });
    if (!view) return failed("no segment shows \"" + title + "\"");
    return pickSegment(view, segment);
}

}  // namespace platform
