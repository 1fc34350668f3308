/*
 * Sets the colour, separators, footer and margins in one place, run last by the constructor, after
 * both delegates are set.
 */
#include "app/framework/list/WyxTemplateTableView.h"

#include "platform/ui/View.h"

void WyxTemplateTableView::applyLook() {
    setBackgroundColor(platform::Color::colorWithRed(0.925, 0.925, 0.945, 1));
    setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    setTableFooterView(std::make_shared<platform::View>());
    setCellLayoutMarginsFollowReadableWidth(false);
}
