/*
 * Declares the two interfaces a collection talks to: one supplies counts and cells, the other
 * hears about events and may override layout values. CollectionViewLayout::layoutItems asks for
 * the section count, then for a section's spacings and item count, then for item sizes. The
 * delegate inherits its scroll base virtually, so a class that combines several such interfaces
 * holds a single ScrollViewDelegate.
 */
#pragma once

#include <memory>
#include <optional>

#include "platform/ui/EdgeInsets.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/Size.h"

namespace platform {

class CollectionView;
class CollectionViewCell;
class CollectionViewLayout;

// Where a collection's items come from.
class CollectionViewDataSource {
  public:
    virtual ~CollectionViewDataSource() = default;
    virtual long numberOfSectionsInCollectionView(CollectionView& collection) { return 1; }
    // The layout reads a negative count as zero.
    virtual long collectionView_numberOfItemsInSection(CollectionView& collection,
                                                       long section) = 0;
    virtual std::shared_ptr<CollectionViewCell> collectionView_cellForItemAtIndexPath(
        CollectionView& collection, IndexPath path) = 0;
};

// A collection's listener, also its scroll listener and its flow layout's: the layout methods
// answer nothing (std::nullopt) when not implemented, and the layout's own values apply.
class CollectionViewDelegate : public virtual ScrollViewDelegate {
  public:
    virtual void collectionView_didSelectItemAtIndexPath(CollectionView& collection,
                                                         IndexPath path) {}
    virtual void collectionView_willDisplayCell(CollectionView& collection,
                                                CollectionViewCell& cell, IndexPath path) {}
    // Width and height keep their meaning in both scroll directions; the layout decides which of
    // them runs along the line.
    virtual std::optional<Size> collectionView_layout_sizeForItemAtIndexPath(
        CollectionView& collection, CollectionViewLayout& layout, IndexPath path) {
        return std::nullopt;
    }
    // An answer replaces the layout's inset as a whole, so zero insets mean no margin, unlike
    // std::nullopt.
    virtual std::optional<EdgeInsets> collectionView_layout_insetForSectionAtIndex(
        CollectionView& collection, CollectionViewLayout& layout, long section) {
        return std::nullopt;
    }
    virtual std::optional<double> collectionView_layout_minimumLineSpacingForSectionAtIndex(
        CollectionView& collection, CollectionViewLayout& layout, long section) {
        return std::nullopt;
    }
    // The gap between neighbours on one line; the gap between lines is asked for separately.
    virtual std::optional<double> collectionView_layout_minimumInteritemSpacingForSectionAtIndex(
        CollectionView& collection, CollectionViewLayout& layout, long section) {
        return std::nullopt;
    }
};

}  // namespace platform
