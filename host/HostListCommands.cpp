/*
 * Handlers that scroll a list or tap one of its rows. Both first let namedList() strip an optional
 * "list N" from their copy of the argument, and otherwise pick a view themselves: the largest
 * scroll view for scroll, the front table for select. The gestures themselves go through the
 * session's driver, whose refusals are passed back as the command's result.
 */
#include "host/HostListCommands.h"

#include <algorithm>
#include <optional>

#include "host/HostCommandTable.h"
#include "host/HostNumber.h"
#include "host/HostPhotoPages.h"
#include "host/HostRowPath.h"
#include "host/HostSession.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace host {

namespace {

using Result = HostCommandResult;

std::optional<long> wholeNumber(std::string_view text) {
    auto value = hostNumber<long>(text);
    return value && *value >= 0 ? value : std::nullopt;
}

// One screenful in the direction, stopping at the content's edge; nothing when it is there.
std::optional<platform::Point> screenful(const platform::ScrollView& view, const std::string& way) {
    // Works out the target offset, held to the content's limits, and returns the distance to it.
    // At y 300 with a height of 600 and a maximum of 700, "down" aims for 700, not 900, and
    // returns 400.
    const platform::Point at = view.contentOffset();
    const platform::Point low = view.minimumContentOffset();
    const platform::Point high = view.maximumContentOffset();
    const platform::Size size = view.bounds().size;
    platform::Point to = at;
    if (way == "down") to.y = std::min(high.y, at.y + size.height);
    if (way == "up") to.y = std::max(low.y, at.y - size.height);
    if (way == "right") to.x = std::min(high.x, at.x + size.width);
    if (way == "left") to.x = std::max(low.x, at.x - size.width);
    // Already at the edge. An unknown direction would end here too, which is why scroll() checks
    // the word first.
    if (to.x == at.x && to.y == at.y) return std::nullopt;
    return to - at;
}

// "list N WHAT": the list the screen numbers N, and what follows; without it, none.
std::optional<std::shared_ptr<platform::ScrollView>> namedList(HostSession& session,
                                                               std::string& argument,
                                                               Result& failure) {
    // There are three outcomes: no value when the argument does not begin with "list", a null
    // pointer with failure filled in when the number fits no list, and otherwise the list. Callers
    // must test for the null pointer before using the value.
    const auto words = HostWordSplit::of(argument);
    if (words.first != "list") return std::nullopt;
    const auto rest = HostWordSplit::of(words.rest);
    auto number = wholeNumber(rest.first);
    const auto lists = session.driver().findLists();
    // The number counts from 1, and the sign is settled before the cast to an unsigned type.
    if (!number || *number < 1 || static_cast<std::size_t>(*number) > lists.size()) {
        failure = Result::failed("no list " + rest.first + " on screen (" +
                                 std::to_string(lists.size()) + " shown)");
        return std::shared_ptr<platform::ScrollView>();
    }
    // Only on success is the prefix removed: "list 2 down" leaves "down" and returns lists[1].
    argument = rest.rest;
    return lists[*number - 1];
}

Result scroll(HostSession& session, const std::string& given) {
    auto& driver = session.driver();
    std::string argument = given;
    Result failure;
    auto named = namedList(session, argument, failure);
    if (named && !*named) return failure;
    const auto words = HostWordSplit::of(argument);
    const std::string way = words.first.empty() ? "down" : words.first;
    // The photo browser gets the first say, but only when no list was named. An empty answer from
    // it means the command goes on to the scroll views.
    if (!named) {
        if (auto turned = HostPhotoPages::turn(session, way, std::string(words.rest)))
            return *turned;
    }
    auto view = named ? *named : driver.findLargestScrollView();
    if (!view) return Result::failed("nothing on screen scrolls");
    if (way == "refresh") return Result::of(driver.pullToRefresh(view));
    if (way == "end") return Result::of(driver.scrollPastEnd(view));
    if (way == "page") {
        auto page = wholeNumber(words.rest);
        if (!page) return Result::failed("scroll page takes a page number from 0");
        return Result::of(driver.scrollToPage(view, *page));
    }
    // Comes after the special words, so what is left must be a direction that screenful() knows.
    if (way != "down" && way != "up" && way != "left" && way != "right")
        return Result::failed("scroll takes down, up, left, right, page N, refresh or end");
    auto delta = screenful(*view, way);
    if (!delta) return Result::failed("the list cannot scroll " + way + " any further");
    auto moved = driver.swipe(view, *delta);
    return moved ? Result::done("scrolled " + way) : Result::of(moved);
}

bool showsText(const platform::View& view, const std::string& text) {
    // The text must match exactly; part of a label does not count. Hidden subviews are skipped
    // with everything below them, but the view passed in is not tested itself, so select() checks
    // isShown() first.
    if (platform::Driver::textOf(view) == text) return true;
    for (const auto& sub : view.subviews()) {
        if (!sub->isHidden() && showsText(*sub, text)) return true;
    }
    return false;
}

std::shared_ptr<platform::TableViewCell> cellAt(platform::TableView& table,
                                                platform::IndexPath path) {
    // The section is checked first, because the row count is asked for that section.
    if (path.section >= table.numberOfSections() ||
        path.row >= table.numberOfRowsInSection(path.section))
        return nullptr;
    // The row may be out of sight, so the table is scrolled to it and laid out before its cell is
    // asked for.
    table.scrollToRowAtIndexPath(path, platform::TableViewScrollPosition::None, false);
    table.layoutIfNeeded();
    return table.cellForRowAtIndexPath(path);
}

Result select(HostSession& session, const std::string& given) {
    auto& driver = session.driver();
    std::string argument = given;
    Result failure;
    auto named = namedList(session, argument, failure);
    if (named && !*named) return failure;
    if (argument.empty()) return Result::failed("missing ROW");
    // A named list may be a plain scroll view; the cast then gives null, and the message says that
    // list has no rows.
    auto table =
        named ? std::dynamic_pointer_cast<platform::TableView>(*named) : driver.findTable();
    if (!table)
        return Result::failed(named ? "that list has no rows to select" : "no list on screen");
    std::shared_ptr<platform::TableViewCell> cell;
    // A position wins over text: an argument that hostRowPath() can read is never searched for as
    // a label. Positions may lie out of sight, while text is looked for only in the visible cells,
    // where the first match is taken.
    if (auto path = hostRowPath(argument)) {
        cell = cellAt(*table, *path);
        if (!cell) return Result::failed("the list has no row " + argument);
    } else {
        for (const auto& shown : table->visibleCells()) {
            if (platform::Driver::isShown(*shown) && showsText(*shown, argument)) {
                cell = shown;
                break;
            }
        }
        if (!cell) return Result::failed("no row in sight shows \"" + argument + "\"");
    }
    auto tapped = driver.tapView(cell);
    return tapped ? Result::done("selected " + argument) : Result::of(tapped);
}

}  // namespace

void HostListCommands::addTo(HostCommandTable& table) {
    table.add({"scroll", "scroll [list N] [down|up|left|right|page N|refresh|end]",
               "scroll the largest list on screen (or list N) a screenful, to a page, pull it to "
               "refresh or past its end; turn the photo browser's pages",
               scroll});
    table.add({"select", "select [list N] ROW",
               "select the row of the front list (or list N) that shows the text, or row N or S:N",
               select});
}

}  // namespace host
