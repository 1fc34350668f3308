/*
 * Computes the frames of a collection's items in one pass over sections and items, without
 * creating cells. Delegate answers take precedence over the layout's stored values, and one set of
 * arithmetic serves both scroll directions. The position in the scroll direction carries over from
 * section to section and ends up as the content length.
 */
#include "platform/ui/CollectionViewLayout.h"

#include <algorithm>

#include "platform/ui/CollectionView.h"

namespace platform {

CollectionViewLayout::Result CollectionViewLayout::layoutItems(CollectionView& collection) {
    Result result;
    auto ds = collection.dataSource();
    auto d = collection.delegate();
    const bool across = direction_ == CollectionViewScrollDirection::Horizontal;
    const Size view = collection.bounds().size;
    // Without a data source there are no sections, so the loop body may use ds unchecked.
    const long sections = ds ? std::max(0L, ds->numberOfSectionsInCollectionView(collection)) : 0;
    // `along` runs in the scroll direction, `line` across it.
    double along = 0;
    double breadth = across ? view.height : view.width;
    for (long s = 0; s < sections; ++s) {
        std::optional<EdgeInsets> askedInset;
        std::optional<double> askedLine, askedItem;
        if (d) {
            askedInset = d->collectionView_layout_insetForSectionAtIndex(collection, *this, s);
            askedLine =
                d->collectionView_layout_minimumLineSpacingForSectionAtIndex(collection, *this, s);
            askedItem = d->collectionView_layout_minimumInteritemSpacingForSectionAtIndex(
                collection, *this, s);
        }
        const EdgeInsets inset = askedInset.value_or(sectionInset_);
        const double lineSpacing = askedLine.value_or(lineSpacing_);
        const double itemSpacing = askedItem.value_or(itemSpacing_);
        const double lineStart = across ? inset.top : inset.left;
        const double lineEnd = breadth - (across ? inset.bottom : inset.right);
        along += across ? inset.left : inset.top;
        double pos = lineStart;
        double lineDepth = 0;
        // Added even for an empty section, so an index into the result is the section number.
        auto& frames = result.sections.emplace_back();
        const long count = std::max(0L, ds->collectionView_numberOfItemsInSection(collection, s));
        frames.reserve(static_cast<std::size_t>(count));
        for (long i = 0; i < count; ++i) {
            Size size = itemSize_;
            if (d) {
                if (auto asked =
                        d->collectionView_layout_sizeForItemAtIndexPath(collection, *this, {s, i}))
                    size = *asked;
            }
            const double extent = across ? size.height : size.width;
            const double depth = across ? size.width : size.height;
            // The first item of a line never wraps, so one wider than the line still gets a place.
            // The 0.001 absorbs rounding when items fill the line exactly. With a width of 320, no
            // insets and the default 50 by 50 items 10 apart, the fifth item ends at 290; the
            // sixth would end at 350, so it starts a new line at 60.
            if (pos > lineStart && pos + extent > lineEnd + 0.001) {
                along += lineDepth + lineSpacing;
                pos = lineStart;
                lineDepth = 0;
            }
            frames.push_back(across ? Rect(along, pos, size.width, size.height)
                                    : Rect(pos, along, size.width, size.height));
            pos += extent + itemSpacing;
            lineDepth = std::max(lineDepth, depth);
        }
        // Line spacing is added only on a wrap, so the last line has none after it. An empty
        // section still takes up its insets.
        along += lineDepth + (across ? inset.right : inset.bottom);
    }
    result.contentSize = across ? Size(along, view.height) : Size(view.width, along);
    return result;
}

}  // namespace platform
