#pragma once

namespace platform {

enum class ImageOrientation {
    Up = 0,
    Down,
    Left,
    Right,
    UpMirrored,
    DownMirrored,
    LeftMirrored,
    RightMirrored,
};

// The orientation an EXIF orientation tag (1…8) stands for; Up for any other value.
ImageOrientation imageOrientationFromExif(int tag);
// The EXIF tag (1…8) of an orientation.
int exifFromImageOrientation(ImageOrientation orientation);
// Left and right ones show the bitmap's width as their height.
bool imageOrientationSwapsSides(ImageOrientation orientation);

}  // namespace platform
