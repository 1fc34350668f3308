#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/View.h"

class WyxRevHomeBannerMode;

namespace platform {
class CollectionView;
class PageControl;
class Timer;
}  // namespace platform

// The home page's picture banner: a paged strip that steps on by itself every 3 seconds and
// never runs out, because with n pictures (n of 2 or more) it offers n × 1000 items and shows
// picture i mod n at item i. Only indices are multiplied; cells are reused.
class WyxRevHomeADView : public platform::View,
                         public platform::CollectionViewDataSource,
                         public platform::CollectionViewDelegate {
  public:
    using SelectBlock = std::function<void(long index)>;
    using Photos = std::vector<std::shared_ptr<WyxRevHomeBannerMode>>;

    static constexpr double kStepInterval = 3.0;
    static constexpr long kCopies = 1000;

    // The plain initializer: a zero frame; the owner sizes it with constraints.
    WyxRevHomeADView();
    explicit WyxRevHomeADView(const platform::Rect& frame);
    ~WyxRevHomeADView() override;

    // Replaces the pictures: the strip reloads from item 0, the dots follow and the timer
    // starts again.
    void setPhotos(Photos photos);
    const Photos& photos() const { return photos_; }
    // Told the index into photos() of a tapped picture.
    void setSelectBlock(SelectBlock block) { selectBlock_ = std::move(block); }
    const SelectBlock& selectBlock() const { return selectBlock_; }

    std::shared_ptr<platform::CollectionView> collectionView() const;
    std::shared_ptr<platform::PageControl> pageControl() const;
    // The running step timer, if any.
    std::shared_ptr<platform::Timer> timer() const;

    void addTimer();
    void nextPage();

    // The strip's data source and delegate.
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
    void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    // A drag that comes to rest without decelerating never hears of a deceleration's end; the
    // timer starts again here then, so the strip does not stop stepping for good.
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool decelerate) override;

  private:
    void stopTimer();
    long itemCount() const;
    SelectBlock selectBlock_;
    Photos photos_;
    std::weak_ptr<platform::CollectionView> collectionView_;
    std::weak_ptr<platform::PageControl> pageControl_;
    std::weak_ptr<platform::Timer> timer_;
};
