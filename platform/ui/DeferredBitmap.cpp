/*
 * A read or decode that yields nothing is not retried: the once flag is spent and null stays.
 */
#include "platform/ui/DeferredBitmap.h"

#include "platform/foundation/FileManager.h"
#include "platform/ui/PNGCodec.h"

namespace platform {

const std::shared_ptr<const Bitmap>& DeferredBitmap::bitmap() const {
    std::call_once(decoded_, [this] {
        if (const auto bytes = FileManager::readFile(file_)) bitmap_ = PNGCodec::decode(*bytes);
    });
    return bitmap_;
}

}  // namespace platform
