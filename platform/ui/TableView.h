#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/VisibleCells.h"
#include "platform/ui/WeakRef.h"

namespace platform {

enum class TableViewStyle { Plain = 0, Grouped };
enum class TableViewScrollPosition { None = 0, Top, Middle, Bottom };
enum class TableViewRowAnimation {
    Fade = 0,
    Right,
    Left,
    Top,
    Bottom,
    None,
    Middle,
    Automatic = 100
};
enum class TableViewCellSeparatorStyle { None = 0, SingleLine, SingleLineEtched };

// A table of sections and rows. It asks its data source for counts and cells and its delegate
// for heights and header views when it reloads (on reloadData, or on its first layout), keeps
// the rows' rectangles and the content size, and shows cells for the rows in sight: a cell that
// goes out of sight waits in its identifier's reuse queue. Heights the delegate does not give
// are the table's row and section heights; a grouped table takes a height of 0 as its default
// (so the smallest positive one is the way to get almost none). A row tapped (or selected by
// code) is selected; only a tap tells the delegate.
class TableView : public ScrollView {
  public:
    static constexpr double kDefaultRowHeight = 44;
    static constexpr double kPlainHeaderHeight = 22;
    static constexpr double kGroupedHeaderHeight = 18;
    // A row or section height that the row's cell (or header) sizes itself.
    static constexpr double kAutomaticDimension = -1;
    static constexpr double kDeleteButtonWidth = 74;
    static constexpr const char* kDeleteConfirmationTitle = "删除";
    using CellFactory =
        std::function<std::shared_ptr<TableViewCell>(const std::string& identifier)>;

    explicit TableView(const Rect& frame, TableViewStyle style = TableViewStyle::Plain);

    TableViewStyle style() const { return style_; }
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(WeakRef<TableViewDataSource> source);
    std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(WeakRef<TableViewDelegate> delegate) { delegate_ = std::move(delegate); }

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height) { rowHeight_ = height; }
    double estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(double height) { estimatedRowHeight_ = height; }
    double sectionHeaderHeight() const { return headerHeight_; }
    void setSectionHeaderHeight(double height) { headerHeight_ = height; }
    double sectionFooterHeight() const { return footerHeight_; }
    void setSectionFooterHeight(double height) { footerHeight_ = height; }
    const std::shared_ptr<View>& tableHeaderView() const { return tableHeader_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooter_; }
    void setTableFooterView(std::shared_ptr<View> view);
    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style) { separatorStyle_ = style; }
    std::optional<Color> separatorColor() const { return separatorColor_; }
    void setSeparatorColor(std::optional<Color> color) { separatorColor_ = color; }
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(EdgeInsets insets) { separatorInset_ = insets; }
    EdgeInsets layoutMargins() const { return layoutMargins_; }
    void setLayoutMargins(EdgeInsets insets) { layoutMargins_ = insets; }
    bool cellLayoutMarginsFollowReadableWidth() const { return followsReadableWidth_; }
    void setCellLayoutMarginsFollowReadableWidth(bool follows) { followsReadableWidth_ = follows; }
    std::optional<Color> sectionIndexColor() const { return indexColor_; }
    void setSectionIndexColor(std::optional<Color> color) { indexColor_ = color; }
    std::optional<Color> sectionIndexBackgroundColor() const { return indexBackground_; }
    void setSectionIndexBackgroundColor(std::optional<Color> color) { indexBackground_ = color; }
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    bool allowsMultipleSelection() const { return allowsMultiple_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultiple_ = allows; }

    // Reuse.
    template <class Cell>
    void registerClass(const std::string& identifier) {
        registerFactory(identifier, [](const std::string& id) {
            return std::make_shared<Cell>(TableViewCellStyle::Default, id);
        });
    }
    void registerFactory(const std::string& identifier, CellFactory factory);
    // A waiting cell of the identifier, else a new one from its registration, else null.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    // The same, for a registered identifier: never null for one (null for an unknown one).
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                                     IndexPath path);

    // Data.
    void reloadData();
    // How many times reloadData has run: what a height cache compares to forget its heights.
    unsigned long reloadCount() const { return reloadCount_; }
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation a);
    void reloadSections(const std::vector<long>& sections, TableViewRowAnimation a);
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation a);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation a);
    void insertSections(const std::vector<long>& sections, TableViewRowAnimation a);
    void deleteSections(const std::vector<long>& sections, TableViewRowAnimation a);
    void beginUpdates() { ++updating_; }
    void endUpdates();
    long numberOfSections();
    long numberOfRowsInSection(long section);
    // Every reload the table asked the delegate for a height: "row 0-1", "header 0" …, for tests.
    const std::vector<std::string>& heightsAsked() const { return heightsAsked_; }

    // Geometry.
    Rect rectForRowAtIndexPath(IndexPath path);
    Rect rectForHeaderInSection(long section);
    std::optional<IndexPath> indexPathForRowAtPoint(Point point);
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(IndexPath path) const;
    std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    void scrollToRowAtIndexPath(IndexPath path, TableViewScrollPosition position, bool animated);

    // Selection.
    std::optional<IndexPath> indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const { return selected_; }
    void selectRowAtIndexPath(IndexPath path, bool animated, TableViewScrollPosition position);
    void deselectRowAtIndexPath(IndexPath path, bool animated);
    // A finger's tap on the cell's row: selects it and tells the delegate.
    bool selectRowByUser(const TableViewCell& cell);

    // Editing (TableView+Editing.cpp). A finger's swipe to the left on a row the source lets be
    // edited with the delete style shows the row's delete button; tapping it commits the delete
    // to the source, and a tap elsewhere in the table hides it.
    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated);
    bool swipeRowByUser(IndexPath path);
    std::optional<IndexPath> swipedRow() const { return swiped_; }
    const std::shared_ptr<View>& deleteConfirmationButton() const { return deleteButton_; }
    void hideDeleteConfirmation();

    // The section index at the table's edge: the source's titles; a touch on one scrolls to its
    // section.
    std::vector<std::string> sectionIndexTitles();
    bool touchSectionIndexByUser(long index);

    void layoutSubviews() override;

  protected:
    std::shared_ptr<ScrollViewDelegate> scrollDelegate() const override { return delegate(); }
    void contentOffsetDidChange() override;

  private:
    struct Section {
        Rect header;
        Rect footer;
        std::vector<Rect> rows;
        std::shared_ptr<View> headerView;
        std::shared_ptr<View> footerView;
    };
    void computeGeometry();
    double rowHeightAt(IndexPath path, double width);
    std::shared_ptr<View> titleView(long section, bool footer);
    // Selection and swipe follow rows that moved; `map` gives a row's new place or none.
    void remapRows(const std::function<std::optional<IndexPath>(IndexPath)>& map);
    void applyUpdate();
    void commitDelete();
    long totalRows() const;
    void showVisibleCells();
    void enqueue(const std::shared_ptr<TableViewCell>& cell);
    // Between these, cells given back stay in the table; the end takes out those not taken again.
    void beginReload();
    void endReload();
    double headerHeight(long section, bool footer);
    bool valid(IndexPath path) const;

    TableViewStyle style_;
    WeakRef<TableViewDataSource> dataSource_;
    WeakRef<TableViewDelegate> delegate_;
    double rowHeight_ = kDefaultRowHeight;
    double estimatedRowHeight_ = 0;
    EdgeInsets separatorInset_{0, 15, 0, 0};
    EdgeInsets layoutMargins_{8, 8, 8, 8};
    bool followsReadableWidth_ = true;
    std::optional<Color> indexColor_;
    std::optional<Color> indexBackground_;
    bool editing_ = false;
    std::optional<IndexPath> swiped_;
    std::shared_ptr<View> deleteButton_;
    // Rows the pending inserts and deletes add (negative: remove), checked against the source.
    long expectedChange_ = 0;
    long rowsBeforeUpdate_ = -1;
    bool checkRows_ = true;
    double headerHeight_;
    double footerHeight_;
    std::shared_ptr<View> tableHeader_;
    std::shared_ptr<View> tableFooter_;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    std::optional<Color> separatorColor_;
    bool allowsSelection_ = true;
    bool allowsMultiple_ = false;
    std::map<std::string, CellFactory> factories_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reuse_;
    std::vector<Section> sections_;
    bool loaded_ = false;
    VisibleCellMap<TableViewCell> visible_;
    std::vector<IndexPath> selected_;
    int updating_ = 0;
    std::vector<std::string> heightsAsked_;
    unsigned long reloadCount_ = 0;
    int reloading_ = 0;
    std::vector<std::shared_ptr<TableViewCell>> leaving_;
};

}  // namespace platform
