#include "platform/ui/ImageOrientation.h"

namespace platform {

namespace {

// Index: EXIF tag - 1.
constexpr ImageOrientation kByExif[] = {
    ImageOrientation::Up,
    ImageOrientation::UpMirrored,
    ImageOrientation::Down,
    ImageOrientation::DownMirrored,
    ImageOrientation::LeftMirrored,
    ImageOrientation::Right,
    ImageOrientation::RightMirrored,
    ImageOrientation::Left,
};

}  // namespace

ImageOrientation imageOrientationFromExif(int tag) {
    if (tag < 1 || tag > 8) return ImageOrientation::Up;
    return kByExif[tag - 1];
}

int exifFromImageOrientation(ImageOrientation orientation) {
    for (int i = 0; i < 8; ++i)
        if (kByExif[i] == orientation) return i + 1;
    return 1;
}

bool imageOrientationSwapsSides(ImageOrientation orientation) {
    switch (orientation) {
        case ImageOrientation::Left:
        case ImageOrientation::Right:
        case ImageOrientation::LeftMirrored:
        case ImageOrientation::RightMirrored:
            return true;
        default:
            return false;
    }
}

}  // namespace platform
