#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

// Blocks of samples lent to a worker and given back once it is done with them, for the next
// block. A recording hands a second of its frames to its file and to its encoder each second;
// made anew each time, each block was a large allocation on the main thread, and a large
// allocation first has the allocator merge every small chunk freed since the last one, which cost
// the meter's tick a tenth of a millisecond. Any thread.
class SampleBlocks {
  public:
    using Block = std::vector<std::int16_t>;

    // At most `kept` blocks wait to be taken again; the ones given back beyond them are let go.
    explicit SampleBlocks(std::size_t kept = 2) : kept_(kept) {}

    // An empty block, with the room of one given back when there is one.
    Block take();
    void giveBack(Block block);

  private:
    std::mutex mutex_;
    const std::size_t kept_;
    std::vector<Block> spare_;
};

}  // namespace platform
