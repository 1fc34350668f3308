#pragma once

#include <memory>

#include "platform/ui/Bitmap.h"
#include "platform/ui/ImageOrientation.h"

namespace platform {

// A picture file's pixels and the orientation its file asks them to be shown in.
struct DecodedPicture {
    std::shared_ptr<Bitmap> bitmap;
    ImageOrientation orientation = ImageOrientation::Up;
};

}  // namespace platform
