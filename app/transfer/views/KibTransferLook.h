#pragma once

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"

namespace platform {
class Button;
class Label;
class TableView;
class View;
}  // namespace platform

// The look the transfer pages share: their page colour, labels in the system font at a white
// level, and the wide buttons on a background picture.
class KibTransferLook {
  public:
    static constexpr const char* kGreenImage = "icon_green_normal";
    static constexpr const char* kWhiteImage = "icon_white_normal";
    static constexpr const char* kExitImage = "icon_exit_normal";
    static constexpr const char* kFieldImage = "textView_bg";

    static platform::Color pageColor();
    static double screenWidth();
    static double screenHeight();
    static std::shared_ptr<platform::Label> label(const platform::Rect& frame, double size,
                                                  double white, bool bold = false);
    static std::shared_ptr<platform::Label> centredLabel(const platform::Rect& frame, double size,
                                                         double white, bool bold);
    static std::shared_ptr<platform::Button> button(
        const platform::Rect& frame, const std::string& title, const std::string& image,
        platform::Color titleColor = platform::Color::whiteColor());
    // A clear footer of the given height holding a button at (10, y), screen width − 20 wide.
    static std::shared_ptr<platform::View> buttonFooter(
        double height, double y, const std::shared_ptr<platform::Button>& button);
    // A grouped table on the page colour without the table-wide header and footer heights.
    static std::shared_ptr<platform::TableView> groupedTable(const platform::Rect& frame);
    // The column width of the detail and list rows.
    static double columnWidth();
};
