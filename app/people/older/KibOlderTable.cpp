/*
 * Builds the table and the standard row that the older pages have in common, so that they look
 * alike. The functions keep no state: the calling page owns the table and supplies its rows, and
 * cell reuse goes through the table passed in.
 */
#include "app/people/older/KibOlderTable.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

std::shared_ptr<platform::TableView> KibOlderTable::make(platform::TableViewDataSource* source,
                                                         platform::TableViewDelegate* delegate) {
    const auto screen = platform::Screen::mainScreen().bounds();
    // On a screen 667 points high the table gets 667 - 112 = 555.
    auto table = std::make_shared<platform::TableView>(
        platform::Rect{0, 0, screen.width(), screen.height() - 112},
        platform::TableViewStyle::Grouped);
    table->setBackgroundColor(platform::Color::colorWithRed(239 / 255.0, 239 / 255.0, 244 / 255.0));
    // The page owns the table, so the table refers back to it weakly; strong references both ways
    // would keep the two alive forever.
    table->setDataSource(platform::WeakRef<platform::TableViewDataSource>(source));
    table->setDelegate(platform::WeakRef<platform::TableViewDelegate>(delegate));
    return table;
}

std::shared_ptr<platform::TableViewCell> KibOlderTable::plainCell(platform::TableView& table,
                                                                  const std::string& identifier) {
    auto cell = table.dequeueReusableCellWithIdentifier(identifier);
    // A reused cell comes back with its old content, and the styling below is done once per new
    // cell. The caller must therefore set whatever differs between rows.
    if (cell) return cell;
    cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                     identifier);
    cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
    cell->setBackgroundColor(platform::Color::whiteColor());
    cell->textLabel()->setFont(platform::Font::systemFontOfSize(17));
    cell->textLabel()->setTextColor(platform::Color::colorWithWhite(0.196));
    return cell;
}
