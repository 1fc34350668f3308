#pragma once

#include <memory>
#include <string>

#include "app/framework/list/TemplateCell.h"

namespace platform {
class Label;
}

// One row of the class detail page: a bold title and a value that wraps by character.
class KibClassDetailCell : public TemplateCell {
  public:
    static constexpr const char* kIdentifier = "classDetailCell";
    static constexpr double kHeight = 44;

    explicit KibClassDetailCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = kIdentifier);
    void setTitle(const std::string& title, const std::string& value);
    // The row's height for a value: its lines at 15 pt in 190 pt, at least one row.
    static double heightFor(const std::string& value);

  private:
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> valueLabel_;
};
