/*
 * Recycles sample buffers through a small stack under a mutex, the last one given back being the
 * first one taken.
 */
#include "platform/media/SampleBlocks.h"

#include <utility>

namespace platform {

SampleBlocks::Block SampleBlocks::take() {
    Block block;
    {
        std::lock_guard lock(mutex_);
        if (spare_.empty()) return block;
        block = std::move(spare_.back());
        spare_.pop_back();
    }
    // Clearing drops the old samples but keeps the capacity, which saves the next allocation.
    block.clear();
    return block;
}

void SampleBlocks::giveBack(Block block) {
    std::lock_guard lock(mutex_);
    if (spare_.size() < kept_) spare_.push_back(std::move(block));
}

}  // namespace platform
