/*
 * Finds the collection a cell sits in, hands taps to it and keeps the content view at the cell's
 * full bounds.
 */
#include "platform/ui/CollectionViewCell.h"

#include "platform/ui/CollectionView.h"

namespace platform {

CollectionViewCell::CollectionViewCell(const Rect& frame)
    : View(frame), contentView_(std::make_shared<View>(Rect({0, 0}, frame.size))) {
    addSubview(contentView_);
}

CollectionView* CollectionViewCell::collectionView() const {
    // Null when there is no superview or it is not a collection, and receiveTap then returns
    // false.
    return dynamic_cast<CollectionView*>(superviewPointer());
}

bool CollectionViewCell::receiveTap() {
    CollectionView* collection = collectionView();
    return collection && collection->selectItemByUser(*this);
}

void CollectionViewCell::layoutSubviews() {
    contentView_->setFrame(bounds());
}

}  // namespace platform
