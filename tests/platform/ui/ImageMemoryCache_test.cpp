#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PictureTestKit.h"
#include "platform/ui/ImageMemoryCache.h"

namespace platform {
namespace {

// 4 × 2 pixels: 32 bytes each.
std::shared_ptr<const Image> smallPicture() {
    return Image::imageWithBitmap(testing::quarters(4, 2));
}

std::vector<std::string> kept(ImageMemoryCache& cache, const std::vector<std::string>& keys) {
    std::vector<std::string> found;
    for (const auto& key : keys)
        if (cache.find(key)) found.push_back(key);
    return found;
}

TEST(ImageMemoryCacheTest, APictureCostsFourBytesAPixelOfItsPixelSize) {
    EXPECT_EQ(ImageMemoryCache::costOf(*smallPicture()), 32u);
    EXPECT_EQ(ImageMemoryCache::costOf(*Image::imageWithBitmap(testing::quarters(3, 5), 2)), 60u);
    // A picture known by its size alone costs what its pixels will once decoded.
    EXPECT_EQ(ImageMemoryCache::costOf(*Image::solid(Color::blackColor(), {10, 5}, 2)), 800u);
}

TEST(ImageMemoryCacheTest, TheLimitEvictsTheLeastRecentlyUsedFirst) {
    ImageMemoryCache cache;
    cache.setTotalCostLimit(96);
    for (const char* key : {"k1", "k2", "k3"}) cache.store(key, smallPicture());
    EXPECT_EQ(cache.totalCost(), 96u);
    ASSERT_TRUE(cache.find("k1"));  // k1 is now the most recently used, k2 the least
    cache.store("k4", smallPicture());
    EXPECT_EQ(cache.totalCost(), 96u);
    EXPECT_EQ(cache.count(), 3u);
    // Each find below is a use too, in the order asked: k4 ends as the most recent.
    EXPECT_EQ(kept(cache, {"k2", "k3", "k1", "k4"}), (std::vector<std::string>{"k3", "k1", "k4"}));

    // A lower limit sheds the oldest at once.
    cache.setTotalCostLimit(64);
    EXPECT_EQ(kept(cache, {"k3", "k1", "k4"}), (std::vector<std::string>{"k1", "k4"}));
    EXPECT_LE(cache.totalCost(), 64u);

    // Storing a key again replaces its picture and its cost, and makes it the most recent.
    cache.store("k1", Image::imageWithBitmap(testing::quarters(2, 2)));
    EXPECT_EQ(cache.totalCost(), 48u);
    cache.store("k5", smallPicture());
    EXPECT_EQ(kept(cache, {"k4", "k1", "k5"}), (std::vector<std::string>{"k1", "k5"}));

    // A picture larger than the whole limit is not kept, and costs the others nothing.
    cache.store("big", Image::imageWithBitmap(testing::quarters(8, 8)));
    EXPECT_FALSE(cache.find("big"));
    EXPECT_EQ(kept(cache, {"k1", "k5"}), (std::vector<std::string>{"k1", "k5"}));

    cache.remove("k1");
    EXPECT_EQ(cache.totalCost(), 32u);
    cache.clear();
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.totalCost(), 0u);
}

}  // namespace
}  // namespace platform
