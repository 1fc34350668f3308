#include "platform/ui/DatePicker.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/SegmentedControl.h"

namespace platform {

namespace {

// "picker 火车", components joined by " | ": each selected row's title ("row N" without one).
std::string wheelLine(PickerView& picker) {
    std::string line = "picker";
    const long components = picker.numberOfComponents();
    if (components == 0) return line + " (empty)";
    for (long c = 0; c < components; ++c) {
        const long row = picker.selectedRowInComponent(c);
        std::string shown = "-";
        if (row >= 0) shown = picker.titleForRow(row, c).value_or("row " + std::to_string(row));
        line += (c ? " | " : " ") + shown;
    }
    return line;
}

// "segments 全部* | 未读", * on the selected segment.
std::string segmentsLine(const SegmentedControl& control) {
    std::string line = "segments";
    for (long i = 0; i < control.numberOfSegments(); ++i) {
        std::string shown = control.titleForSegmentAtIndex(i).value_or("");
        if (auto image = control.imageForSegmentAtIndex(i))
            shown = "[image:" + image->description() + "]";
        if (i == control.selectedSegmentIndex()) shown += "*";
        line += (i ? " | " : " ") + shown;
    }
    if (!control.isEnabled()) line += " (disabled)";
    return line;
}

}  // namespace

std::string ScreenText::chooserLine(const View& view) {
    // Reading a wheel asks its data source and delegate, as showing it does.
    if (auto* picker = dynamic_cast<const PickerView*>(&view))
        return wheelLine(const_cast<PickerView&>(*picker));
    if (auto* date = dynamic_cast<const DatePicker*>(&view)) return "date " + date->shownText();
    if (auto* segments = dynamic_cast<const SegmentedControl*>(&view))
        return segmentsLine(*segments);
    return "";
}

}  // namespace platform
