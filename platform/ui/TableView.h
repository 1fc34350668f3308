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
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation a);
    void reloadSections(const std::vector<long>& sections, TableViewRowAnimation a);
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation a);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation a);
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
    void showVisibleCells();
    void enqueue(const std::shared_ptr<TableViewCell>& cell);
    double headerHeight(long section, bool footer);
    bool valid(IndexPath path) const;

    TableViewStyle style_;
    WeakRef<TableViewDataSource> dataSource_;
    WeakRef<TableViewDelegate> delegate_;
    double rowHeight_ = kDefaultRowHeight;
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
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
    std::vector<IndexPath> selected_;
    int updating_ = 0;
    std::vector<std::string> heightsAsked_;
};

}  // namespace platform
