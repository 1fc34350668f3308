#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/TableViewCell.h"

class WyxCircleHomeModel;
class WyxIconBtnView;

// The circle home's promoted icons in rows of four, each 80 × 94 points. Its icon views are
// made as a longer list first needs them and kept: a shorter list hides the rest.
class WyxCircleIconCell : public platform::TableViewCell {
  public:
    using TapBlock = std::function<void(long index)>;
    using Items = std::vector<std::shared_ptr<WyxCircleHomeModel>>;

    static constexpr const char* kReuseIdentifier = "WyxCircleIconCell";
    static constexpr long kColumns = 4;
    static constexpr double kIconWidth = 80;
    static constexpr double kIconHeight = 94;

    explicit WyxCircleIconCell(std::string reuseIdentifier = kReuseIdentifier);

    // The row height of a list: 94 points per started row of four.
    static double heightForCount(std::size_t count);

    const Items& popularizeList() const { return popularizeList_; }
    void setPopularizeList(Items list);
    void setTapBlock(TapBlock block) { tapBlock_ = std::move(block); }
    const std::vector<std::shared_ptr<WyxIconBtnView>>& iconViews() const { return iconViews_; }

  private:
    void tapped(long index);

    std::vector<std::shared_ptr<WyxIconBtnView>> iconViews_;
    Items popularizeList_;
    TapBlock tapBlock_;
};
