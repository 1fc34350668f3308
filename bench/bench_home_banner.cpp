// The home banner's endless strip multiplies only indices: the cell for the last of its
// 3 × 1000 items should cost what the cell for the first one costs, and a step of the strip
// near its end about what a step near its start costs (the collection's look for the items in
// sight runs over all frames either way).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/framework/controls/KibImageCacheKey.h"
#include "app/framework/home/WyxRevHomeADView.h"
#include "app/framework/model/WyxRevHomeBannerMode.h"
#include "app/gateway/model/KeyValueModel.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageCache.h"

namespace {

constexpr long kPictures = 3;

// A laid-out banner of three pictures that are all in the memory cache, so no load leaves
// the process.
std::shared_ptr<WyxRevHomeADView> banner() {
    platform::SharedInstances::resetAll();
    platform::RunLoop::main().setClock(std::make_shared<platform::VirtualClock>(1000));
    WyxRevHomeADView::Photos photos;
    for (long i = 0; i < kPictures; ++i) {
        const std::string url = "http://127.0.0.1:9/banner/picture-" + std::to_string(i) + ".png";
        platform::ImageCache::sharedImageCache().storeImage(
            platform::Image::solid(platform::Color::grayColor(), {375, 128}),
            KibImageCacheKey::lastCharactersOfURL(url), false);
        photos.push_back(makeModel<WyxRevHomeBannerMode>({{"imgUrl", url}}));
    }
    auto view = std::make_shared<WyxRevHomeADView>(platform::Rect(0, 0, 375, 128));
    view->layoutIfNeeded();
    view->setPhotos(std::move(photos));
    view->collectionView()->layoutIfNeeded();
    return view;
}

void BM_BannerCellForItem(benchmark::State& state) {
    auto view = banner();
    auto strip = view->collectionView();
    const platform::IndexPath path{0, state.range(0)};
    for (auto _ : state) {
        auto cell = view->collectionView_cellForItemAtIndexPath(*strip, path);
        benchmark::DoNotOptimize(cell);
    }
    platform::SharedInstances::resetAll();
}
BENCHMARK(BM_BannerCellForItem)->Arg(0)->Arg(kPictures* WyxRevHomeADView::kCopies - 1);

void BM_BannerStep(benchmark::State& state) {
    auto view = banner();
    // Only the measured steps move the strip.
    view->timer()->invalidate();
    auto strip = view->collectionView();
    const platform::IndexPath from{0, state.range(0)};
    for (auto _ : state) {
        strip->scrollToItemAtIndexPath(from, platform::CollectionViewScrollPosition::Left, false);
        view->nextPage();
        // The step's animation ends at once on the virtual clock.
        platform::RunLoop::main().runFor(platform::ScrollView::kScrollAnimationDuration);
    }
    platform::SharedInstances::resetAll();
}
BENCHMARK(BM_BannerStep)->Arg(0)->Arg(kPictures* WyxRevHomeADView::kCopies - 2);

}  // namespace

BENCHMARK_MAIN();
