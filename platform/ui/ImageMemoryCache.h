#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/ui/Image.h"

namespace platform {

// Decoded pictures by key, held up to a total cost in bytes of pixels (four a pixel); past it
// the least recently used go first, as a phone's cache sheds pictures under a limit. A picture
// on screen stays drawn, since its view holds it; once evicted, the next load of its key decodes
// it again from the disk cache. Main thread only.
class ImageMemoryCache {
  public:
    // Six full-screen pictures of the 375 × 667 phone at scale 2 (4 MB each): the few pages a
    // user goes back and forth between keep their pictures, a long use does not keep them all.
    static constexpr std::size_t kDefaultTotalCostLimit = std::size_t(24) << 20;

    // The bytes a picture's pixels take once decoded.
    static std::size_t costOf(const Image& image);

    std::shared_ptr<const Image> find(const std::string& key);
    void store(const std::string& key, std::shared_ptr<const Image> image);
    void remove(const std::string& key);
    void clear();

    std::size_t count() const { return entries_.size(); }
    std::size_t totalCost() const { return totalCost_; }
    std::size_t totalCostLimit() const { return totalCostLimit_; }
    // A lower limit sheds the oldest pictures at once.
    void setTotalCostLimit(std::size_t bytes);

  private:
    struct Entry {
        std::string key;
        std::shared_ptr<const Image> image;
        std::size_t cost = 0;
    };
    using Recency = std::list<Entry>;

    void evictBeyondLimit();
    void erase(Recency::iterator entry);

    // The most recently used first.
    Recency recency_;
    std::unordered_map<std::string, Recency::iterator> entries_;
    std::size_t totalCost_ = 0;
    std::size_t totalCostLimit_ = kDefaultTotalCostLimit;
};

}  // namespace platform
