#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/VisibleCells.h"
#include "platform/ui/WeakRef.h"

namespace platform {

enum class CollectionViewScrollPosition {
    None = 0,
    Top = 1 << 0,
    CenteredVertically = 1 << 1,
    Bottom = 1 << 2,
    Left = 1 << 3,
    CenteredHorizontally = 1 << 4,
    Right = 1 << 5,
};

// A collection of items laid out by its flow layout. Like the table it asks its source on a
// reload (or its first layout), keeps the items' frames and shows cells for the items in sight,
// with reuse queues; a tapped item is told to the listener.
class CollectionView : public ScrollView {
  public:
    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;

    CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout);

    const std::shared_ptr<CollectionViewLayout>& collectionViewLayout() const { return layout_; }
    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(WeakRef<CollectionViewDataSource> source);
    std::shared_ptr<CollectionViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(WeakRef<CollectionViewDelegate> delegate) { delegate_ = std::move(delegate); }
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }

    template <class Cell>
    void registerClass(const std::string& identifier) {
        registerFactory(identifier, [] { return std::make_shared<Cell>(Rect()); });
    }
    void registerFactory(const std::string& identifier, CellFactory factory);
    // A waiting cell of the identifier, else a new one from its registration (null for an
    // identifier never registered).
    std::shared_ptr<CollectionViewCell> dequeueReusableCellWithReuseIdentifier(
        const std::string& identifier, IndexPath path);

    void reloadData();
    long numberOfSections();
    long numberOfItemsInSection(long section);
    std::optional<Rect> frameForItemAtIndexPath(IndexPath path);
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(IndexPath path) const;
    // In index path order.
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
    void scrollToItemAtIndexPath(IndexPath path, CollectionViewScrollPosition position,
                                 bool animated);
    std::vector<IndexPath> indexPathsForSelectedItems() const { return selected_; }
    bool selectItemByUser(const CollectionViewCell& cell);

    void layoutSubviews() override;

  protected:
    std::shared_ptr<ScrollViewDelegate> scrollDelegate() const override { return delegate(); }
    void contentOffsetDidChange() override;

  private:
    void showVisibleCells();
    void enqueue(const std::shared_ptr<CollectionViewCell>& cell);
    bool valid(IndexPath path) const;

    std::shared_ptr<CollectionViewLayout> layout_;
    WeakRef<CollectionViewDataSource> dataSource_;
    WeakRef<CollectionViewDelegate> delegate_;
    bool allowsSelection_ = true;
    std::map<std::string, CellFactory> factories_;
    std::map<std::string, std::vector<std::shared_ptr<CollectionViewCell>>> reuse_;
    std::vector<std::vector<Rect>> items_;
    bool loaded_ = false;
    Size laidOutFor_;
    VisibleCellMap<CollectionViewCell> visible_;
    std::vector<IndexPath> selected_;
};

}  // namespace platform
