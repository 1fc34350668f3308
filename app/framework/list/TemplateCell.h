#pragma once

#include <string>

#include "platform/ui/TableViewCell.h"

// The base of the older list rows: grey selection on white, the title in 17-point dark grey and
// the detail line in 15-point lighter grey.
class TemplateCell : public platform::TableViewCell {
  public:
    explicit TemplateCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    void awakeFromNib() override {}
    void setSelected(bool selected, bool animated) override {
        TableViewCell::setSelected(selected, animated);
    }
};
