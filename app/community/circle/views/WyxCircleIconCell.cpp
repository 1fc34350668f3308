/*
 * Lays out promoted icons in a grid and passes a tap on with its index in the list. Views from
 * earlier lists are filled again before new ones are made, so a view's position in the row of
 * views always equals its item's index.
 */
#include "app/community/circle/views/WyxCircleIconCell.h"

#include "app/community/model/WyxCircleHomeModel.h"
#include "app/framework/controls/WyxIconBtnView.h"
#include "platform/foundation/Json.h"

WyxCircleIconCell::WyxCircleIconCell(std::string reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
}

double WyxCircleIconCell::heightForCount(std::size_t count) {
    // Answered first because count is unsigned and count - 1 would wrap round. Otherwise 4 icons
    // give 3 / 4 + 1 = 1 row, 94 points, and 5 give 4 / 4 + 1 = 2 rows, 188 points.
    if (count == 0) return 0;
    return static_cast<double>((count - 1) / kColumns + 1) * kIconHeight;
}

void WyxCircleIconCell::setPopularizeList(Items list) {
    popularizeList_ = std::move(list);
    // The cell owns the icon views and they keep the tap handler, so a strong reference in it
    // would be a cycle.
    platform::WeakRef<WyxCircleIconCell> weak(this);
    for (std::size_t i = 0; i < popularizeList_.size(); ++i) {
        if (i == iconViews_.size()) {
            auto made = WyxIconBtnView::loadFromLayout();
            if (!made) return;
            contentView()->addSubview(made);
            iconViews_.push_back(made);
        }
        const auto& icon = iconViews_[i];
        const auto& item = popularizeList_[i];
        const long index = static_cast<long>(i);
        icon->setHidden(false);
        // A null item keeps its place with an empty title, so later indexes still match the list.
        icon->setTitle(item ? platform::Json::text(item->title()).value_or("") : "",
                       item ? platform::Json::text(item->iconUrl()) : std::nullopt, index,
                       [weak](long tag) {
                           if (auto cell = weak.lock()) cell->tapped(tag);
                       });
        // Index 5, for example, is column 1 of row 1 and lands at (80, 94).
        icon->setFrame(platform::Rect(static_cast<double>(index % kColumns) * kIconWidth,
                                      static_cast<double>(index / kColumns) * kIconHeight,
                                      kIconWidth, kIconHeight));
    }
    for (std::size_t i = popularizeList_.size(); i < iconViews_.size(); ++i)
        iconViews_[i]->setHidden(true);
}

void WyxCircleIconCell::tapped(long index) {
    if (tapBlock_) {
        const auto block = tapBlock_;
        block(index);
    }
}
