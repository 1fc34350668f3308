#include "platform/ui/DeferredBitmap.h"

#include "platform/ui/PNGCodec.h"

namespace platform {

const std::shared_ptr<const Bitmap>& DeferredBitmap::bitmap() const {
    std::call_once(decoded_, [this] {
        bitmap_ = PNGCodec::decode(bytes_);
        std::string().swap(bytes_);
    });
    return bitmap_;
}

}  // namespace platform
