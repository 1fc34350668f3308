#pragma once

namespace platform {

// Where a loaded picture came from: the network (None), the disk cache or the memory cache.
enum class ImageCacheType { None = 0, Disk, Memory };

}  // namespace platform
