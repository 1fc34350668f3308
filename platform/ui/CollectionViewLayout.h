#pragma once

#include <vector>

#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Object.h"
#include "platform/ui/Rect.h"

namespace platform {

class CollectionView;

enum class CollectionViewScrollDirection { Vertical = 0, Horizontal };

// The flow layout: items of a size, one after another along a line, lines one after another
// in the scroll direction, with the spacings and the section's insets.
class CollectionViewLayout : public Object {
  public:
    Size itemSize() const { return itemSize_; }
    void setItemSize(Size size) { itemSize_ = size; }
    double minimumLineSpacing() const { return lineSpacing_; }
    void setMinimumLineSpacing(double spacing) { lineSpacing_ = spacing; }
    double minimumInteritemSpacing() const { return itemSpacing_; }
    void setMinimumInteritemSpacing(double spacing) { itemSpacing_ = spacing; }
    EdgeInsets sectionInset() const { return sectionInset_; }
    void setSectionInset(EdgeInsets inset) { sectionInset_ = inset; }
    CollectionViewScrollDirection scrollDirection() const { return direction_; }
    void setScrollDirection(CollectionViewScrollDirection direction) { direction_ = direction; }

    // Each section's item frames, and the content size they need.
    struct Result {
        std::vector<std::vector<Rect>> sections;
        Size contentSize;
    };
    Result layoutItems(CollectionView& collection);

  private:
    Size itemSize_{50, 50};
    double lineSpacing_ = 10;
    double itemSpacing_ = 10;
    EdgeInsets sectionInset_;
    CollectionViewScrollDirection direction_ = CollectionViewScrollDirection::Vertical;
};

// The platform's name for the flow layout.
using CollectionViewFlowLayout = CollectionViewLayout;

}  // namespace platform
