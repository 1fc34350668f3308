#pragma once

#include <string>
#include <vector>

#include "platform/ui/Rect.h"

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
// A web view shows "[web] title" and its page's lines below it (see HTMLText).
// The views of the visible page come top to bottom, left to right, by their place in the window.
class ScreenText {
  public:
    explicit ScreenText(const Driver& driver) : driver_(driver) {}
    std::string text() const;

    // One view's line, or empty for a view that shows nothing by itself.
    static std::string lineOf(const View& view);

  private:
    struct Line {
        Rect at;
        std::string text;
    };
    void collect(const View& view, std::vector<Line>& lines) const;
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
};

}  // namespace platform
