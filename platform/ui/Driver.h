#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Point.h"
#include "platform/ui/ScreenDetail.h"

namespace platform {

class AlertPresentation;
class CollectionView;
class DatePicker;
class DrawerController;
enum class DrawerSide;
class NavigationController;
class ScrollView;
class TableView;
class TouchSequence;
class View;
class ViewController;
class WebContentView;
class Window;

struct DriverResult {
    bool ok = false;
    // What was done, or why nothing was.
    std::string message;
    explicit operator bool() const { return ok; }

    static DriverResult done(std::string what) { return {true, std::move(what)}; }
    static DriverResult failed(std::string why) { return {false, std::move(why)}; }
};

// Drives the running application as a person would, for tests and the host: finds what is on
// screen by its text, tag or outlet name, taps it (through the window's hit test, so a covered,
// hidden or disabled control is not reached), types into the focused text input (through its
// delegate), goes back, picks a tab, answers an alert, and reads the screen as text. It lays the
// windows out before each step; it never moves the run loop's clock (the caller does).
class Driver {
  public:
    // The window driven and read: the top visible window by level (the key window first at
    // equal levels, else the one made last), not counting the alerts' own window; else the key
    // window.
    Window* mainWindow() const;
    // The page on screen in the main window: the root, through what it presents, the selected
    // tab and the top of a navigation stack.
    ViewController* visiblePage() const;
    // The navigation controller of the visible page, if any.
    NavigationController* visibleNavigationController() const;
    AlertPresentation* topAlert() const;

    // Views shown in the main window (the alert window while an alert is up), front first.
    std::shared_ptr<View> findText(const std::string& text) const;
    std::shared_ptr<View> findTag(long tag) const;
    std::shared_ptr<View> findIdentifier(const std::string& identifier) const;
    // The text a person reads on a view: a label's text, a button's title, a field's text or
    // placeholder, a text view's text.
    static std::string textOf(const View& view);
    // Not hidden (nor any ancestor), not transparent, in a shown window, and not clipped away.
    static bool isShown(const View& view);
    // The same as the screen shows it now: a view fading out is still in sight until its fade
    // ends, though it takes no touch.
    static bool isInSight(const View& view);

    // A navigation bar item, a tab, or a view with this text (an alert button while an alert
    // is up), else the place where a view drew the text itself (a link in rich text).
    DriverResult tap(const std::string& text);
    // A tap where the front view that drew the text itself drew it (Driver+DrawnText.cpp).
    DriverResult tapDrawnText(const std::string& text);
    DriverResult tapTag(long tag);
    DriverResult tapView(const std::shared_ptr<View>& view);
    // A tap at a point of the main window, on whatever is there.
    DriverResult tapAt(Point inWindow);

    // A finger over time (TouchSequence): down on a view (at its centre) or at a point, moved
    // to points of the window, lifted where it is, or cancelled by the system. The caller lets
    // the run loop's clock run between the stages (a long press begins once its minimum
    // duration has passed while the finger stays). One finger at a time.
    DriverResult touchDown(const std::shared_ptr<View>& view);
    DriverResult touchDownAt(Point inWindow);
    DriverResult touchMove(Point inWindow);
    // Out of the touched control's reach (or far from the touched view), on the screen.
    DriverResult touchMoveOutside();
    DriverResult touchUp();
    DriverResult touchCancel();
    bool isTouching() const;
    const std::shared_ptr<TouchSequence>& currentTouch() const { return touch_; }
    // Each character as one key into the first responder; "\n" is the return key.
    DriverResult type(const std::string& text);
    DriverResult deleteBackward(int times = 1);
    DriverResult back();
    DriverResult selectTab(long index);
    DriverResult answerAlert(const std::string& buttonTitle);
    // Gestures over a view, played through the recognisers there (GestureDispatch); a tap
    // (tapView) goes through them too.
    DriverResult doubleTapView(const std::shared_ptr<View>& view);
    DriverResult longPressView(const std::shared_ptr<View>& view);
    DriverResult panView(const std::shared_ptr<View>& view, Point translation);
    // A finger from the left edge of the screen across the visible page (the whole width
    // unless given): the back swipe of a navigation controller.
    DriverResult swipeBack(double distance = 0);

    // The screen as text (ScreenText), plain or with the handles the driver takes back.
    std::string screen(ScreenDetail detail = ScreenDetail::Plain) const;

    // A view shown by what the screen prints for it (with handles): its text, a picture
    // button's picture name (with or without "image:"), or "#" and its identifier or tag.
    std::shared_ptr<View> findHandle(const std::string& handle) const;

    // Pickers and segments, turned as a person turns them (their delegate or targets are told).
    // The view must be on screen and not covered; the text forms take the first one shown with
    // a row, or a segment, of that title.
    DriverResult pickRow(const std::shared_ptr<View>& picker, long row, long component = 0);
    DriverResult pickRow(const std::string& title);
    DriverResult pickDate(const std::shared_ptr<View>& picker, double date);
    // The first date picker shown.
    DriverResult pickDate(double date);
    std::shared_ptr<DatePicker> findDatePicker() const;
    // A switch turned by a tap; by text, the switch on the row of the label that shows it (or
    // "#name"), else the only switch shown when the text is "switch".
    DriverResult toggle(const std::string& target);
    // A finger on the star control (the first one, or the first after the text), where it
    // gives the value: at that fraction of the control's width.
    DriverResult rate(double value, const std::string& after = "");
    DriverResult pickSegment(const std::shared_ptr<View>& control, long segment);
    DriverResult pickSegment(const std::string& title);

    // Lists (Driver+Lists.cpp). The front scroll view shown, else null.
    std::shared_ptr<ScrollView> findScrollView() const;
    // A finger drags the content by `delta` (the content offset moves by it) and stays down.
    DriverResult drag(const std::shared_ptr<ScrollView>& view, Point delta);
    // The finger lifts, with a velocity in points per second.
    DriverResult endDrag(const std::shared_ptr<ScrollView>& view, Point velocity = {});
    // Drag and lift.
    DriverResult swipe(const std::shared_ptr<ScrollView>& view, Point delta, Point velocity = {});
    // A swipe that leaves the content at the page (along the axis it pages on).
    DriverResult scrollToPage(const std::shared_ptr<ScrollView>& view, long page);
    // A pull of the content's top down past a refresh header's trigger, and release.
    DriverResult pullToRefresh(const std::shared_ptr<ScrollView>& view);
    // A swipe up past the end of the content, and release.
    DriverResult scrollPastEnd(const std::shared_ptr<ScrollView>& view);
    // A table's row, by a text its cell shows (the table is scrolled row by row to find one out
    // of sight) or by its index path: tapped to select it.
    DriverResult selectRow(const std::string& text);
    DriverResult selectRow(const std::shared_ptr<TableView>& table, IndexPath path);
    // A swipe to the left on the row, which shows its delete button; swipeToDelete also taps it.
    DriverResult swipeRow(const std::shared_ptr<TableView>& table, IndexPath path);
    DriverResult swipeToDelete(const std::shared_ptr<TableView>& table, IndexPath path);
    DriverResult swipeToDelete(const std::string& text);
    // The front table shown, else null.
    std::shared_ptr<TableView> findTable() const;
    // The tables shown, in the screen's order (top to bottom, left to right): the screen
    // numbers them so when more than one shows.
    std::vector<std::shared_ptr<ScrollView>> findLists() const;
    // The largest scroll view shown (text views aside), else null.
    std::shared_ptr<ScrollView> findLargestScrollView() const;
    // A collection's item, scrolled into sight when it is not, tapped.
    DriverResult tapItem(const std::shared_ptr<CollectionView>& collection, IndexPath path);

    // The side-drawer container that holds the visible page, if any.
    DrawerController* visibleDrawer() const;
    // A pan on the drawer's centre (or its bar) that reveals the side, or a tap (else a pan)
    // that closes the open side, as the drawer's gesture modes and pan switch allow.
    DriverResult openDrawer(DrawerSide side);
    DriverResult closeDrawer();

    // The front web view shown, if any, and a person's steps on its page: fill a field (by name
    // or id), submit a form (the one named, else the one of the last filled field, else the
    // first), follow a link by its text.
    std::shared_ptr<WebContentView> visibleWebView() const;
    DriverResult webFill(const std::string& field, const std::string& text);
    DriverResult webSubmit(const std::string& form = "");
    DriverResult webLink(const std::string& text);

  private:
    // A view as a message names it: its text in quotes, else "a view".
    static std::string describe(const View& view);
    void settle() const;
    std::shared_ptr<View> find(const std::function<bool(const View&)>& matches) const;
    DriverResult tapBarItem(const std::string& text);
    // The view the finger touches at the centre of `view`, when that is `view` or related.
    DriverResult reach(const std::shared_ptr<View>& view, std::shared_ptr<View>& hit,
                       Point& at) const;
    DriverResult playGesture(const std::shared_ptr<View>& view, GestureRecognizer::Gesture gesture);
    // Down on the view the window's hit test finds at the point.
    DriverResult press(const std::shared_ptr<View>& hit, Point at);
    DriverResult tapResult(const View& target);
    // A long press or pan over the view: down, what the finger does meanwhile, up.
    DriverResult held(const std::shared_ptr<View>& view, GestureRecognizer::Kind kind,
                      const std::function<void(TouchSequence&)>& meanwhile);

    std::shared_ptr<TouchSequence> touch_;
};

}  // namespace platform
