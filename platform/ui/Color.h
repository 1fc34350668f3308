#pragma once

#include <string>

namespace platform {

// An RGBA colour, each component 0…1. Values outside are clamped when the colour is made.
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    constexpr Color() = default;
    Color(double red, double green, double blue, double alpha = 1);

    static Color colorWithRed(double red, double green, double blue, double alpha = 1);
    static Color colorWithWhite(double white, double alpha = 1);
    // Components of 0…255, as the app's colour tables write them.
    static Color fromRGB255(int red, int green, int blue, double alpha = 1);

    // The platform's named colours.
    static Color blackColor() { return {0, 0, 0, 1}; }
    static Color whiteColor() { return {1, 1, 1, 1}; }
    static Color clearColor() { return {0, 0, 0, 0}; }
    static Color redColor() { return {1, 0, 0, 1}; }
    static Color greenColor() { return {0, 1, 0, 1}; }
    static Color blueColor() { return {0, 0, 1, 1}; }
    static Color grayColor() { return colorWithWhite(0.5); }
    static Color lightGrayColor() { return colorWithWhite(2.0 / 3.0); }
    static Color darkGrayColor() { return colorWithWhite(1.0 / 3.0); }
    static Color darkTextColor() { return blackColor(); }
    static Color groupTableViewBackgroundColor();

    Color colorWithAlphaComponent(double alpha) const;
    bool operator==(const Color&) const = default;
    // "#rrggbb" or "#rrggbbaa" when not opaque, components rounded to 0…255.
    std::string description() const;
};

}  // namespace platform
