#pragma once

#include <string>
#include <vector>

#include "platform/ui/Rect.h"
#include "platform/ui/ScreenDetail.h"

namespace platform {

class BarButtonItem;
class Driver;
class DrawerController;
class ImageView;
class NavigationController;
class View;

// The screen read back as text, one thing a line:
//   [nav] ‹ 返回 | 标题 | [取消]          the navigation bar: back or left items, title, right
//   items "text"                                a label [title] (selected) (disabled)         a
//   button ([image:name] without a title) <text> / <placeholder: …> (focused)   a text field (dots
//   for secure entry) {text}                                a text view switch on · page 2/3 ·
//   progress 50% · (busy) · image name [tabs] 首页* | 消息(3)                 the tab bar, * on the
//   selected tab [alert] title: message [取消] [确定]   alerts and sheets, on top [overlay error]
//   text                  the status overlay while it shows
// Under the navigation bar, "[drawer right]" (left, closed) when a drawer container holds the
// visible page.
// A view that draws its own text (rich text) shows its drawn lines as a label does.
// A web view shows "[web] title" and its page's lines below it (see HTMLText).
// The views of the visible page come top to bottom, left to right, by their place in the window.
// "[window level 1]" comes first when the window read is not the one of normal level.
// With handles (ScreenDetail::Handles):
//   [list 2]                                    where a list starts, when more than one shows
//   row 0:3                                     a table's row, with its lines indented below it
//     "text"
//   [switch on] 消息提醒                        a switch and the label on its row
//   #scanBtn                                    a view that takes touches and shows nothing else
class ScreenText {
  public:
    explicit ScreenText(const Driver& driver, ScreenDetail detail = ScreenDetail::Plain)
        : driver_(driver), detail_(detail) {}
    std::string text() const;

    // One view's line, or empty for a view that shows nothing by itself.
    static std::string lineOf(const View& view);
    // The picture a button without a title shows, as its line names it; empty for others.
    static std::string pictureNameOf(const View& view);
    // The `#name` a view is reached by: its identifier, else its tag; empty with neither.
    static std::string handleOf(const View& view);

  private:
    struct Line {
        Rect at;
        std::string text;
        const View* view = nullptr;
    };
    void collect(const View& view, std::vector<Line>& lines) const;
    bool collectRow(const View& view, std::vector<Line>& lines) const;
    void collectChildren(const View& view, std::vector<Line>& lines) const;
    std::string handleLine(const View& view) const;
    static void sortLines(std::vector<Line>& lines);
    static void labelSwitches(std::vector<Line>& lines);
    std::string windowLine() const;
    std::string navigationLine(NavigationController& nav) const;
    std::string tabsLine() const;
    static std::string drawerLine(const DrawerController& drawer);
    std::string alertLines() const;
    std::string overlayLine() const;
    static std::string itemText(const BarButtonItem& item);
    // Picker wheels, date pickers and segments.
    static std::string chooserLine(const View& view);
    static std::string imageLine(const ImageView& view);

    const Driver& driver_;
    ScreenDetail detail_;
    // The lists on screen, numbered in this order (with handles).
    mutable std::vector<const View*> lists_;
};

}  // namespace platform
