#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace platform {

// A run of elements held in place when there are at most N of them and on the heap past that:
// for the short lists a layout pass makes for every view, where an allocation each would cost
// more than the work itself.
template <class T, std::size_t N>
class InlineBuffer {
  public:
    explicit InlineBuffer(std::size_t count = 0, const T& value = T()) : count_(count) {
        if (count_ > N) {
            heap_.assign(count_, value);
        } else {
            std::fill_n(inline_.begin(), count_, value);
        }
    }
    explicit InlineBuffer(std::span<const T> from) : count_(from.size()) {
        if (count_ > N) {
            heap_.assign(from.begin(), from.end());
        } else {
            std::copy(from.begin(), from.end(), inline_.begin());
        }
    }

    T* begin() { return count_ > N ? heap_.data() : inline_.data(); }
    T* end() { return begin() + count_; }
    const T* begin() const { return count_ > N ? heap_.data() : inline_.data(); }
    const T* end() const { return begin() + count_; }
    std::size_t size() const { return count_; }
    T& operator[](std::size_t i) { return begin()[i]; }
    const T& operator[](std::size_t i) const { return begin()[i]; }

  private:
    std::size_t count_;
    std::array<T, N> inline_{};
    std::vector<T> heap_;
};

}  // namespace platform
