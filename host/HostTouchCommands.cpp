/*
 * Adds the finger gestures: holding, long press, double tap, pan and swiping a row to delete it.
 * Their arguments are read from the end, because the target comes first and may itself consist of
 * several words. What remains is looked up as a handle on the screen, or as a list row for a
 * swipe, and the driver performs the gesture and supplies the result. A hold differs in that it
 * keeps the touch down while the run loop turns.
 */
#include "host/HostTouchCommands.h"

#include <cmath>
#include <optional>
#include <vector>

#include "host/HostCommandTable.h"
#include "host/HostNumber.h"
#include "host/HostRowPath.h"
#include "host/HostSession.h"
#include "host/HostStandardCommands.h"
#include "platform/foundation/RunLoop.h"

namespace host {

namespace {

using Result = HostCommandResult;

// Puts the first count words back together with one space between them: "Save", "now", "2" with a
// count of 2 give "Save now". The count must not be greater than the number of words.
std::string joined(const std::vector<std::string>& words, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += (i ? " " : "") + words[i];
    return out;
}

// What the screen prints for a view, found on the screen.
std::shared_ptr<platform::View> target(HostSession& session, const std::string& handle,
                                       Result& failure) {
    // The failure is written only when no view is found, so callers look at the returned pointer
    // first and use the failure only if it is null.
    auto view = session.driver().findHandle(handle);
    if (!view) failure = Result::failed("nothing shows \"" + handle + "\"");
    return view;
}

// "hold TARGET SECONDS [outside|cancel]": down, held on the run loop's clock, then lifted,
// dragged outside and lifted, or cancelled by the system.
Result hold(HostSession& session, const std::string& argument) {
    auto words = hostWords(argument);
    std::string way;
    // The optional last word comes off first, which leaves the seconds at the end: "hold Save now
    // 2 cancel" gives cancel, 2 and the target "Save now". Without it the touch is simply lifted.
    if (!words.empty() && (words.back() == "outside" || words.back() == "cancel")) {
        way = words.back();
        words.pop_back();
    }
    std::optional<double> seconds;
    if (!words.empty()) seconds = hostNumber<double>(words.back());
    // At least two words must remain, since "hold 2" has a time but no target. The finite check
    // also catches NaN, which would pass both range comparisons.
    if (words.size() < 2 || !seconds || !std::isfinite(*seconds) || *seconds < 0 ||
        *seconds > HostStandardCommands::kLongestWait)
        return Result::failed("hold takes TARGET SECONDS [outside|cancel]");
    Result failure;
    auto view = target(session, joined(words, words.size() - 1), failure);
    if (!view) return failure;
    auto& driver = session.driver();
    if (auto down = driver.touchDown(view); !down) return Result::of(down);
    // The touch stays down during this, so timers that come due within the hold run while the
    // finger is still on the view.
    platform::RunLoop::main().runFor(*seconds);
    // Work that ran during the hold may have ended the touch. There is then nothing left to lift
    // or cancel, and the command still counts as done.
    if (!driver.isTouching()) return Result::done("the finger's touch ended meanwhile");
    if (way == "cancel") return Result::of(driver.touchCancel());
    // The move is only a step on the way; the result reported is that of lifting the finger.
    if (way == "outside") driver.touchMoveOutside();
    return Result::of(driver.touchUp());
}

// The path shared by the gestures that need only a view: refuse an empty argument, find the view,
// then call act with the driver and that view. act is not called when nothing is found, so it can
// rely on a view being there.
template <class Act>
Result onTarget(HostSession& session, const std::string& argument, const char* usage, Act act) {
    if (argument.empty()) return Result::missing(usage);
    Result failure;
    auto view = target(session, argument, failure);
    return view ? Result::of(act(session.driver(), view)) : failure;
}

Result longpress(HostSession& session, const std::string& argument) {
    return onTarget(session, argument, "TARGET",
                    [](auto& driver, const auto& view) { return driver.longPressView(view); });
}

Result doubletap(HostSession& session, const std::string& argument) {
    return onTarget(session, argument, "TARGET",
                    [](auto& driver, const auto& view) { return driver.doubleTapView(view); });
}

Result pan(HostSession& session, const std::string& argument) {
    auto words = hostWords(argument);
    std::optional<double> dx, dy;
    // The last two words are the distances and the rest is the target: "pan Photo 1 30 -10" moves
    // from "Photo 1" by 30 and -10. With fewer than three words both stay empty and the check
    // below fails, which also keeps size() - 2 from wrapping around further down.
    if (words.size() >= 3) {
        dx = hostNumber<double>(words[words.size() - 2]);
        dy = hostNumber<double>(words.back());
    }
    if (!dx || !dy || !std::isfinite(*dx) || !std::isfinite(*dy))
        return Result::failed("pan takes TARGET DX DY");
    const platform::Point by{*dx, *dy};
    return onTarget(session, joined(words, words.size() - 2), "TARGET",
                    [by](auto& driver, const auto& view) { return driver.panView(view, by); });
}

// "swipe ROW delete": the row's delete button, shown by a swipe, tapped.
Result swipe(HostSession& session, const std::string& argument) {
    auto words = hostWords(argument);
    if (words.size() < 2 || words.back() != "delete")
        return Result::failed("swipe takes ROW delete");
    const std::string row = joined(words, words.size() - 1);
    auto& driver = session.driver();
    // Text that reads as a row path wins over a title: "swipe 12 delete" means row 12 of section
    // 0, even if a row is titled "12". "1:3" is row 3 of section 1. Other text goes to the driver
    // as it is, without looking for a list here.
    if (auto path = hostRowPath(row)) {
        auto table = driver.findTable();
        if (!table) return Result::failed("no list on screen");
        return Result::of(driver.swipeToDelete(table, *path));
    }
    return Result::of(driver.swipeToDelete(row));
}

}  // namespace

// Called from the standard commands' own registration, so a session gets these gestures without
// asking for them.
void HostTouchCommands::addTo(HostCommandTable& table) {
    const HostCommandTable::Command commands[] = {
        {"hold", "hold TARGET SECONDS [outside|cancel]",
         "hold a finger on it that long, then lift it, drag it outside first, or have the "
         "system cancel the touch",
         hold},
        {"longpress", "longpress TARGET", "press and hold it as long as it asks", longpress},
        {"doubletap", "doubletap TARGET", "tap it twice", doubletap},
        {"pan", "pan TARGET DX DY", "move a finger from it by DX, DY points", pan},
        {"swipe", "swipe ROW delete", "swipe the row to the left and tap its delete button", swipe},
    };
    for (const auto& command : commands) table.add(command);
}

}  // namespace host
