#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/TableViewCell.h"

class WyxCircleHomeModel;

namespace platform {
class CollectionView;
class PageControl;
class Timer;
}  // namespace platform

// The circle home's advertisements in a paged strip with its dots. Every 3 s it moves on one
// advertisement, animated, and from the last one back to the first without animation; a drag
// on the strip stops it until the strip has come to rest, and the owner stops it while its
// table is dragged. The timer starts when the cell is made.
class WyxCircleADCell : public platform::TableViewCell,
                        public platform::CollectionViewDataSource,
                        public platform::CollectionViewDelegate {
  public:
    using SelectBlock = std::function<void(long index)>;
    using Items = std::vector<std::shared_ptr<WyxCircleHomeModel>>;

    static constexpr const char* kReuseIdentifier = "WyxCircleADCell";
    static constexpr double kInterval = 3.0;
    static constexpr double kHeight = 180;

    explicit WyxCircleADCell(std::string reuseIdentifier = kReuseIdentifier);
    ~WyxCircleADCell() override;
    // Made through platform::make, the cell starts its timer as it is made.
    void didCreate() override;

    const Items& adList() const { return adList_; }
    void setAdList(Items list);
    void setSelectBlock(SelectBlock block) { selectBlock_ = std::move(block); }
    void addTimer();
    void invalidateTimer();
    void nextPage();

    std::shared_ptr<platform::CollectionView> collectionView() const;
    std::shared_ptr<platform::PageControl> pageControl() const;
    std::shared_ptr<platform::Timer> timer() const { return timer_; }

    std::optional<platform::Size> collectionView_layout_sizeForItemAtIndexPath(
        platform::CollectionView& collection, platform::CollectionViewLayout& layout,
        platform::IndexPath path) override;
    long collectionView_numberOfItemsInSection(platform::CollectionView& collection,
                                               long section) override;
    std::shared_ptr<platform::CollectionViewCell> collectionView_cellForItemAtIndexPath(
        platform::CollectionView& collection, platform::IndexPath path) override;
    void collectionView_didSelectItemAtIndexPath(platform::CollectionView& collection,
                                                 platform::IndexPath path) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;

  private:
    std::weak_ptr<platform::CollectionView> collectionView_;
    std::weak_ptr<platform::PageControl> pageControl_;
    std::shared_ptr<platform::Timer> timer_;
    Items adList_;
    SelectBlock selectBlock_;
};
