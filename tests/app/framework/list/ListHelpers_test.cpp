/*
 * Builds a template list, two kinds of table cell and an empty-list placeholder, and reads back
 * the defaults they set up for themselves. Rows serves as both data source and delegate, so the
 * one object passed to the list's constructor can be checked in both roles. The placeholder test
 * goes a step further and lays the view out, so that the offset is checked on the picture's frame
 * and not only on its constraint.
 */
#include <gtest/gtest.h>

#include "app/framework/list/KibTableViewCell.h"
#include "app/framework/list/TemplateCell.h"
#include "app/framework/list/WyxRevTableEmptyView.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/UiTest.h"

namespace {

using ListHelpersTest = platform::UiTest;

class Rows : public platform::TableViewDataSource, public platform::TableViewDelegate {
  public:
    long tableView_numberOfRowsInSection(platform::TableView&, long) override { return 2; }
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView&, platform::IndexPath) override {
        auto cell = std::make_shared<TemplateCell>();
        cell->textLabel()->setText("row");
        return cell;
    }
};

TEST_F(ListHelpersTest, TheNewerListHasItsLookAndItsListener) {
    auto rows = std::make_shared<Rows>();
    // The list is handed a raw pointer. Because rows is declared first and locals are destroyed in
    // reverse order, the data source outlives the list.
    auto list = std::make_shared<WyxTemplateTableView>(platform::Rect(0, 0, 375, 500),
                                                       platform::TableViewStyle::Plain, rows.get());
    EXPECT_EQ(list->dataSource(), rows);
    EXPECT_EQ(list->delegate(), rows);
    EXPECT_EQ(list->backgroundColor(), platform::Color::colorWithRed(0.925, 0.925, 0.945));
    EXPECT_EQ(list->separatorStyle(), platform::TableViewCellSeparatorStyle::None);
    ASSERT_TRUE(list->tableFooterView());
    EXPECT_FALSE(list->cellLayoutMarginsFollowReadableWidth());
    EXPECT_EQ(list->numberOfRowsInSection(0), 2);
}

TEST_F(ListHelpersTest, ATemplateCellShowsItsTitleIn17PointGreyOnWhite) {
    TemplateCell cell(platform::TableViewCellStyle::Subtitle, "row");
    EXPECT_EQ(cell.reuseIdentifier(), "row");
    EXPECT_EQ(cell.selectionStyle(), platform::TableViewCellSelectionStyle::Gray);
    EXPECT_EQ(cell.backgroundColor(), platform::Color::whiteColor());
    EXPECT_EQ(cell.contentView()->backgroundColor(), platform::Color::whiteColor());
    EXPECT_EQ(cell.textLabel()->font(), platform::Font::systemFontOfSize(17));
    EXPECT_EQ(cell.textLabel()->textColor(), platform::Color::colorWithWhite(0.196));
    ASSERT_TRUE(cell.detailTextLabel());
    EXPECT_EQ(cell.detailTextLabel()->font(), platform::Font::systemFontOfSize(15));
    EXPECT_EQ(cell.detailTextLabel()->textColor(), platform::Color::colorWithWhite(0.467));
    // Selection is set by a direct call rather than a tap; both cell classes must still end up
    // reporting it through isSelected().
    cell.setSelected(true, false);
    EXPECT_TRUE(cell.isSelected());
    KibTableViewCell plain(platform::TableViewCellStyle::Default, "plain");
    plain.setSelected(true, false);
    EXPECT_TRUE(plain.isSelected());
}

TEST_F(ListHelpersTest, TheEmptyListPlaceholderTakesItsTextAndOffset) {
    auto view = WyxRevTableEmptyView::viewFromXIB();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->label());
    ASSERT_TRUE(view->imgCenterYCos());
    view->setTitle("还没有话题");
    view->setCenterYOffset(-35);
    EXPECT_EQ(view->title(), "还没有话题");
    EXPECT_EQ(view->label()->text(), "还没有话题");
    EXPECT_EQ(view->centerYOffset(), -35);
    EXPECT_EQ(view->imgCenterYCos()->constant(), -35);
    // The picture's frame follows from its constraints, so layout is forced before the frame is
    // read. In a view 600 points high its middle would have to lie at 300 - 35 = 265: a negative
    // offset moves the picture up.
    view->layoutIfNeeded();
    const auto picture = view->imgCenterYCos()->firstItem()->frame();
    EXPECT_DOUBLE_EQ(picture.origin.y + picture.size.height / 2,
                     view->bounds().size.height / 2 - 35);
}

}  // namespace
