#pragma once

namespace platform {

// A width and a height in points. The platform's "no intrinsic metric" is -1.
struct Size {
    static constexpr double kNoIntrinsicMetric = -1;

    double width = 0;
    double height = 0;

    constexpr Size() = default;
    constexpr Size(double width, double height) : width(width), height(height) {}

    bool operator==(const Size&) const = default;
};

}  // namespace platform
