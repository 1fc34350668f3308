#pragma once

#include <string>

#include "app/framework/list/TemplateCell.h"

// A category row: white, with a disclosure indicator. The category list draws plain cells
// instead; this one is for the pages that show categories as their own rows.
class ZoneCategoryCell : public TemplateCell {
  public:
    static constexpr const char* kReuseIdentifier = "ZoneCategoryCell";
    ZoneCategoryCell(platform::TableViewCellStyle style, std::string reuseIdentifier);
};
