/*
 * Builds colours from unit, grey or 0…255 components and prints them as hex; the factories here
 * all go through the clamping constructor.
 */
#include "platform/ui/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

double clampUnit(double v) {
    // std::clamp would hand NaN back, so it is turned into 0 first.
    return std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0);
}

int to255(double v) {
    // Rounds to nearest, halves up: 0.5 gives 127.5 and so 128, printed as 80.
    return static_cast<int>(std::lround(clampUnit(v) * 255));
}

}  // namespace

Color::Color(double r, double g, double b, double a)
    : red(clampUnit(r)), green(clampUnit(g)), blue(clampUnit(b)), alpha(clampUnit(a)) {}

Color Color::colorWithRed(double r, double g, double b, double a) {
    return {r, g, b, a};
}

Color Color::colorWithWhite(double white, double a) {
    return {white, white, white, a};
}

Color Color::fromRGB255(int r, int g, int b, double a) {
    return {r / 255.0, g / 255.0, b / 255.0, a};
}

Color Color::groupTableViewBackgroundColor() {
    return fromRGB255(239, 239, 244);
}

Color Color::colorWithAlphaComponent(double a) const {
    return {red, green, blue, a};
}

std::string Color::description() const {
    char text[16];
    // Tests the rounded alpha, so 0.999 counts as opaque and prints six digits.
    if (to255(alpha) == 255) {
        std::snprintf(text, sizeof text, "#%02x%02x%02x", to255(red), to255(green), to255(blue));
    } else {
        std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", to255(red), to255(green), to255(blue),
                      to255(alpha));
    }
    return text;
}

}  // namespace platform
