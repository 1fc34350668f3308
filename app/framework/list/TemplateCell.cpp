/*
 * Applies the shared colours and fonts once, at construction, so a derived row can override them
 * afterwards in its own constructor.
 */
#include "app/framework/list/TemplateCell.h"

TemplateCell::TemplateCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
    setBackgroundColor(platform::Color::whiteColor());
    contentView()->setBackgroundColor(platform::Color::whiteColor());
    textLabel()->setFont(platform::Font::systemFontOfSize(17));
    textLabel()->setTextColor(platform::Color::colorWithWhite(0.196, 1));
    // The default cell style has no detail line, so the label is tested before it is styled.
    if (const auto& detail = detailTextLabel()) {
        detail->setFont(platform::Font::systemFontOfSize(15));
        detail->setTextColor(platform::Color::colorWithWhite(0.467, 1));
    }
}
