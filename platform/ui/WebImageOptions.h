#pragma once

namespace platform {

// How a picture load by address behaves.
using WebImageOptions = unsigned;
namespace web_image {
// Try an address again although it failed before (otherwise a failed address fails at once).
constexpr WebImageOptions RetryFailed = 1 << 0;
// Start after the waiting loads of normal priority.
constexpr WebImageOptions LowPriority = 1 << 1;
// Keep the picture in the memory cache only.
constexpr WebImageOptions CacheMemoryOnly = 1 << 2;
// Show a cached picture, then fetch the address again and show the new one if it changed.
constexpr WebImageOptions RefreshCached = 1 << 4;
}  // namespace web_image

}  // namespace platform
