#include "platform/ui/ImageMemoryCache.h"

#include <cmath>

namespace platform {

std::size_t ImageMemoryCache::costOf(const Image& image) {
    const Size pixels = image.pixelSize();
    if (!(pixels.width > 0) || !(pixels.height > 0)) return 0;
    return static_cast<std::size_t>(std::ceil(pixels.width)) *
           static_cast<std::size_t>(std::ceil(pixels.height)) * 4;
}

std::shared_ptr<const Image> ImageMemoryCache::find(const std::string& key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    recency_.splice(recency_.begin(), recency_, it->second);
    return it->second->image;
}

void ImageMemoryCache::store(const std::string& key, std::shared_ptr<const Image> image) {
    if (!image) return;
    remove(key);
    // A picture larger than the whole limit is not kept: it would only shed all the others.
    const std::size_t cost = costOf(*image);
    if (cost > totalCostLimit_) return;
    recency_.push_front({key, std::move(image), cost});
    entries_.emplace(key, recency_.begin());
    totalCost_ += cost;
    evictBeyondLimit();
}

void ImageMemoryCache::remove(const std::string& key) {
    if (const auto it = entries_.find(key); it != entries_.end()) erase(it->second);
}

void ImageMemoryCache::clear() {
    entries_.clear();
    recency_.clear();
    totalCost_ = 0;
}

void ImageMemoryCache::setTotalCostLimit(std::size_t bytes) {
    totalCostLimit_ = bytes;
    evictBeyondLimit();
}

void ImageMemoryCache::evictBeyondLimit() {
    while (totalCost_ > totalCostLimit_ && !recency_.empty()) erase(std::prev(recency_.end()));
}

void ImageMemoryCache::erase(Recency::iterator entry) {
    totalCost_ -= entry->cost;
    entries_.erase(entry->key);
    recency_.erase(entry);
}

}  // namespace platform
