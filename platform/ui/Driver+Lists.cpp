/*
 * Finds tables, scroll views and collections on screen and moves them, or picks their rows and
 * items, as a finger would. The searches walk the window's view tree, while the gestures are built
 * from a drag in steps followed by a release. Paging, refreshing and loading more each work out a
 * target offset and pass the difference to swipe. Row actions by text first locate the row,
 * scrolling if they must, and then go through the versions that take an index path. Since
 * scrolling can change which cells exist, cells are asked for again after it.
 */
#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Driver.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

constexpr int kDragSteps = 4;
// Past any refresh header's trigger, and past the end for a load-more footer.
constexpr double kPullDistance = 80;
constexpr double kPastEndDistance = 60;
constexpr double kFlickSpeed = 300;

constexpr auto driverListsDone = &DriverResult::done;
constexpr auto driverListsFailed = &DriverResult::failed;

// Walks the last subview first and adds children before their parent: a view A with leaf subviews
// B and C gives C, B, A. The finders that return the front of the list therefore get an inner view
// ahead of the one that holds it. A hidden or nearly transparent view drops its whole subtree.
template <class T>
void collectShown(const std::shared_ptr<View>& view, std::vector<std::shared_ptr<T>>& out) {
    if (view->isHidden() || view->alpha() < 0.01) return;
    const auto& subs = view->subviews();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) collectShown(*it, out);
    if (auto typed = std::dynamic_pointer_cast<T>(view); typed && Driver::isShown(*typed))
        out.push_back(typed);
}

// The text must equal the whole text of a single view in the cell; part of a longer label, or
// words spread over two labels, does not match.
bool showsText(const View& view, const std::string& text) {
    if (view.isHidden() || view.alpha() < 0.01) return false;
    if (Driver::textOf(view) == text) return true;
    return std::any_of(view.subviews().begin(), view.subviews().end(),
                       [&](const auto& sub) { return showsText(*sub, text); });
}

std::optional<IndexPath> visibleRowShowing(TableView& table, const std::string& text) {
    for (const auto& path : table.indexPathsForVisibleRows()) {
        auto cell = table.cellForRowAtIndexPath(path);
        if (cell && Driver::isShown(*cell) && showsText(*cell, text)) return path;
    }
    return std::nullopt;
}

// The row whose cell shows the text: first among the rows in sight, then row by row through
// the table, scrolling each into sight as a person looking for it would.
std::optional<IndexPath> rowShowing(TableView& table, const std::string& text) {
    // Trying the rows in sight first leaves the table where it is when the row is already visible.
    if (auto path = visibleRowShowing(table, text)) return path;
    for (long s = 0; s < table.numberOfSections(); ++s) {
        for (long r = 0; r < table.numberOfRowsInSection(s); ++r) {
            // Scrolled without animation so that the cell can be asked for on the next line. A
            // search that finds nothing leaves the table scrolled to the last row it tried.
            table.scrollToRowAtIndexPath({s, r}, TableViewScrollPosition::None, false);
            auto cell = table.cellForRowAtIndexPath({s, r});
            if (cell && showsText(*cell, text)) return IndexPath{s, r};
        }
    }
    return std::nullopt;
}

// Acts on the first row showing the text in a table on screen, scrolling each table to find it.
template <class Act>
DriverResult onRowShowing(Window* window, const std::string& text, Act act) {
    if (!window) return driverListsFailed("no window");
    // Holds shared pointers, so the tables stay alive while scrolling and the action change the
    // view tree.
    std::vector<std::shared_ptr<TableView>> tables;
    collectShown(sharedFrom<View>(window), tables);
    for (const auto& table : tables) {
        // The result of the action is final: if it fails, later tables are not tried.
        if (auto path = rowShowing(*table, text)) return act(table, *path);
    }
    return driverListsFailed("no row shows \"" + text + "\"");
}

}  // namespace

std::shared_ptr<TableView> Driver::findTable() const {
    settle();
    Window* window = mainWindow();
    if (!window) return nullptr;
    std::vector<std::shared_ptr<TableView>> shown;
    collectShown(sharedFrom<View>(window), shown);
    return shown.empty() ? nullptr : shown.front();
}

// Tables are scroll views too, so the result may be a table. With nested scroll views the inner
// one comes first.
std::shared_ptr<ScrollView> Driver::findScrollView() const {
    settle();
    Window* window = mainWindow();
    if (!window) return nullptr;
    std::vector<std::shared_ptr<ScrollView>> shown;
    collectShown(sharedFrom<View>(window), shown);
    return shown.empty() ? nullptr : shown.front();
}

std::vector<std::shared_ptr<ScrollView>> Driver::findLists() const {
    settle();
    Window* window = mainWindow();
    std::vector<std::shared_ptr<ScrollView>> shown, lists;
    if (window) collectShown(sharedFrom<View>(window), shown);
    for (const auto& view : shown) {
        // Only tables are kept, though they are returned as scroll views so that callers can pass
        // them straight to the drag and swipe methods.
        if (dynamic_cast<TableView*>(view.get())) lists.push_back(view);
    }
    const auto place = [](const ScrollView& v) {
        return v.convertRect_toView(v.bounds(), nullptr);
    };
    // Ordered by place in the window, top to bottom and then left to right, because the walk
    // itself yields views in tree order. Tables at the same place keep their walk order.
    std::stable_sort(lists.begin(), lists.end(), [&](const auto& a, const auto& b) {
        const Rect ra = place(*a), rb = place(*b);
        return ra.minY() != rb.minY() ? ra.minY() < rb.minY() : ra.minX() < rb.minX();
    });
    return lists;
}

std::shared_ptr<ScrollView> Driver::findLargestScrollView() const {
    settle();
    Window* window = mainWindow();
    if (!window) return nullptr;
    std::vector<std::shared_ptr<ScrollView>> shown;
    collectShown(sharedFrom<View>(window), shown);
    std::shared_ptr<ScrollView> largest;
    // Starts below zero so that even a scroll view with no visible area can be chosen when there
    // is no other.
    double largestArea = -1;
    for (const auto& view : shown) {
        // Text views scroll as well, but a large text field is not to be taken for the page's main
        // scroll view.
        if (dynamic_cast<TextView*>(view.get())) continue;
        const Rect visible =
            view->convertRect_toView(view->bounds(), nullptr).intersection(window->bounds());
        // Only the part inside the window counts: a view 300 wide and 500 tall with 200 of its
        // height in the window scores 60000.
        const double area = visible.width() * visible.height();
        if (area > largestArea) {
            largest = view;
            largestArea = area;
        }
    }
    return largest;
}

// Leaves the finger down on success, so a call to endDrag has to follow; swipe does both. The
// delta is a change of content offset, so a positive y moves further down the content.
DriverResult Driver::drag(const std::shared_ptr<ScrollView>& view, Point delta) {
    settle();
    if (!view || !isShown(*view)) return driverListsFailed("the scroll view is not on screen");
    if (Application::sharedApplication().isIgnoringInteractionEvents())
        return driverListsFailed("the application ignores touches now");
    // In steps, as a finger moves, so that what follows the offset sees it pass.
    const Point step{delta.x / kDragSteps, delta.y / kDragSteps};
    for (int i = 0; i < kDragSteps; ++i) {
        // A refusal stops the drag at once; steps already taken are not undone.
        if (!view->dragByUser(step)) return driverListsFailed("the scroll view does not scroll");
    }
    return driverListsDone("dragged");
}

DriverResult Driver::endDrag(const std::shared_ptr<ScrollView>& view, Point velocity) {
    if (!view || !view->endDraggingByUser(velocity))
        return driverListsFailed("no finger on the scroll view");
    // Lets what the release started come to rest before the caller looks at the result.
    settle();
    return driverListsDone("released");
}

DriverResult Driver::swipe(const std::shared_ptr<ScrollView>& view, Point delta, Point velocity) {
    if (auto moved = drag(view, delta); !moved) return moved;
    return endDrag(view, velocity);
}

DriverResult Driver::scrollToPage(const std::shared_ptr<ScrollView>& view, long page) {
    if (!view) return driverListsFailed("no scroll view");
    const Size size = view->bounds().size;
    // Pages run across only when the content is wider than the view; otherwise they run down.
    const bool across = view->contentSize().width > size.width;
    // Pages count from zero: with a width of 320, page 2 lies at x 640, and the other axis keeps
    // its present offset.
    const Point to = across ? Point{page * size.width, view->contentOffset().y}
                            : Point{view->contentOffset().x, page * size.height};
    const Point lowest = view->minimumContentOffset();
    const Point highest = view->maximumContentOffset();
    // Checked before any drag, so an absent page does not move the content. With a highest x of
    // 580, page 2 at 640 is refused.
    if (to.x < lowest.x || to.x > highest.x || to.y < lowest.y || to.y > highest.y)
        return driverListsFailed("the scroll view has no page " + std::to_string(page));
    // A person's page turn is a flick: the content decelerates onto the page.
    const Point delta = to - view->contentOffset();
    // The speed takes the sign of the distance, and an axis that does not move gets zero, so the
    // release does not drift sideways.
    const auto flick = [](double d) { return d > 0 ? kFlickSpeed : d < 0 ? -kFlickSpeed : 0.0; };
    return swipe(view, delta, {flick(delta.x), flick(delta.y)});
}

DriverResult Driver::pullToRefresh(const std::shared_ptr<ScrollView>& view) {
    if (!view) return driverListsFailed("no scroll view");
    // Measured from the top limit and not from the present offset: with a limit of 0 and an offset
    // of 200 the target is -80 and the drag is -280.
    const double to = view->minimumContentOffset().y - kPullDistance;
    return swipe(view, {0, to - view->contentOffset().y});
}

DriverResult Driver::scrollPastEnd(const std::shared_ptr<ScrollView>& view) {
    if (!view) return driverListsFailed("no scroll view");
    // With a highest offset of 1000 and a present one of 900, the target is 1060 and the drag is
    // 160.
    const double to = view->maximumContentOffset().y + kPastEndDistance;
    return swipe(view, {0, to - view->contentOffset().y});
}

DriverResult Driver::selectRow(const std::shared_ptr<TableView>& table, IndexPath path) {
    settle();
    if (!table || !isShown(*table)) return driverListsFailed("the table is not on screen");
    // The range is checked first, so the table is not asked to find or scroll to a row it does not
    // have.
    if (path.section < 0 || path.section >= table->numberOfSections() || path.row < 0 ||
        path.row >= table->numberOfRowsInSection(path.section))
        return driverListsFailed("the table has no row " + path.description());
    if (!table->cellForRowAtIndexPath(path) || !isShown(*table->cellForRowAtIndexPath(path))) {
        table->scrollToRowAtIndexPath(path, TableViewScrollPosition::None, false);
        settle();
    }
    // Asked for again because the scroll above may have brought in a cell that did not exist
    // before.
    auto cell = table->cellForRowAtIndexPath(path);
    if (!cell) return driverListsFailed("the row " + path.description() + " has no cell");
    Window* window = cell->window();
    const Point at = cell->convertPoint_toView(cell->bounds().center(), nullptr);
    auto hit = window ? sharedFrom<View>(window)->hitTest(at) : nullptr;
    // The cell or something inside it must take the touch at its centre; otherwise another view
    // lies over the row and the selection is refused.
    if (!hit || (hit != cell && !hit->isDescendantOfView(cell.get())))
        return driverListsFailed("the row " + path.description() + " is covered");
    return table->selectRowByUser(*cell) ? driverListsDone("selected row " + path.description())
                                         : driverListsFailed("the table does not select rows");
}

DriverResult Driver::selectRow(const std::string& text) {
    settle();
    // The row found by text goes through the checks of the other overload again, including the one
    // for a covering view.
    return onRowShowing(mainWindow(), text, [this](const auto& table, IndexPath path) {
        return selectRow(table, path);
    });
}

DriverResult Driver::swipeRow(const std::shared_ptr<TableView>& table, IndexPath path) {
    settle();
    if (!table || !isShown(*table)) return driverListsFailed("the table is not on screen");
    // Scrolls only when the row has no cell. There is no range check here; a refusal by the table
    // becomes the failure below.
    if (!table->cellForRowAtIndexPath(path))
        table->scrollToRowAtIndexPath(path, TableViewScrollPosition::None, false);
    return table->swipeRowByUser(path)
               ? driverListsDone("swiped row " + path.description())
               : driverListsFailed("the row " + path.description() + " cannot be deleted");
}

DriverResult Driver::swipeToDelete(const std::shared_ptr<TableView>& table, IndexPath path) {
    if (auto swiped = swipeRow(table, path); !swiped) return swiped;
    // Fetched after the swipe succeeded, since it is the swipe that asks for the confirmation.
    auto button = table->deleteConfirmationButton();
    return tapView(button);
}

DriverResult Driver::swipeToDelete(const std::string& text) {
    settle();
    return onRowShowing(mainWindow(), text, [this](const auto& table, IndexPath path) {
        return swipeToDelete(table, path);
    });
}

DriverResult Driver::tapItem(const std::shared_ptr<CollectionView>& collection, IndexPath path) {
    settle();
    if (!collection || !isShown(*collection))
        return driverListsFailed("the collection is not on screen");
    // An item without a frame does not exist in the collection; passing this check is also what
    // allows the frame to be dereferenced below.
    if (!collection->frameForItemAtIndexPath(path))
        return driverListsFailed("the collection has no item " + path.description());
    auto cell = collection->cellForItemAtIndexPath(path);
    if (!cell || !isShown(*cell)) {
        const Rect item = *collection->frameForItemAtIndexPath(path);
        const Point lowest = collection->minimumContentOffset();
        const Point highest = collection->maximumContentOffset();
        // The item's corner is brought to the view's corner, held within the scroll limits: an
        // item at y 950 with a highest offset of 800 scrolls to 800, not past the end.
        collection->setContentOffset({std::clamp(item.minX(), lowest.x, highest.x),
                                      std::clamp(item.minY(), lowest.y, highest.y)});
        settle();
        // The earlier pointer may be null or belong to a cell out of sight, so it is replaced
        // after the scroll has settled.
        cell = collection->cellForItemAtIndexPath(path);
    }
    if (!cell) return driverListsFailed("the item " + path.description() + " has no cell");
    return tapView(cell);
}

}  // namespace platform
