/*
 * Sets a category row's fixed look once, at construction, so code that fills a reused cell need
 * not repeat it.
 */
#include "app/community/pages/ZoneCategoryCell.h"

ZoneCategoryCell::ZoneCategoryCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : TemplateCell(style, std::move(reuseIdentifier)) {
    setBackgroundColor(platform::Color::whiteColor());
    setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
}
