#pragma once

#include <memory>
#include <string>

#include "platform/ui/Image.h"

// Turns a photo upright (its orientation applied to the pixels) and brings its longer side down
// to 960 pixels, before it is saved or uploaded. Safe on any thread.
class FixOrientationImage {
  public:
    static constexpr double kMaxPixels = 960;
    static constexpr const char* kInvalidOrientation = "Invalid image orientation";

    struct Result {
        // Upright, scale 1; null on failure.
        std::shared_ptr<const platform::Image> image;
        std::string error;
        bool ok() const { return image != nullptr; }
    };

    static Result fixOrientationImage(const std::shared_ptr<const platform::Image>& image);
};
