#pragma once

#include <string>

#include "platform/ui/TableViewCell.h"

// A row base with no behaviour of its own, for row layouts that name it as their class.
class KibTableViewCell : public platform::TableViewCell {
  public:
    using TableViewCell::TableViewCell;

    void awakeFromNib() override {}
    void setSelected(bool selected, bool animated) override {
        TableViewCell::setSelected(selected, animated);
    }
};
