#pragma once

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"

namespace platform {
class Button;
class TableView;
class View;
}  // namespace platform

// What the attendance pages share of their look: the screen's size, the blue of their buttons,
// the grouped page table, the white day header of a section and the blue confirm button.
class WyxSignLook {
  public:
    static double screenWidth();
    // RGB(3, 169, 244).
    static platform::Color blue();
    // A light grey border one physical pixel wide.
    static void hairlineBorder(platform::View& view, double cornerRadius);
    // The page's grouped list, filling the page below the navigation bar wherever it is shown.
    static std::shared_ptr<platform::TableView> groupedTable(platform::View& page);
    // A white strip 40 pt high with the day's text at `left`.
    static std::shared_ptr<platform::View> dayHeader(const std::string& day, double left,
                                                     bool bold);
    // The blue "确定" button of the batch pages.
    static std::shared_ptr<platform::Button> confirmButton(const platform::Rect& frame);
};
