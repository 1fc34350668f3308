#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/View.h"

// Geometry shortcuts, cross-dissolves, views from layout resources and hairline borders.
class UIView_Extension {
  public:
    // The border lines added by addBorderLine.
    static constexpr long kTopLineTag = 444;
    static constexpr long kBottomLineTag = 445;
    static constexpr double kCrossDissolveDuration = 0.5;

    // Each setter keeps the other three of x, y, width and height.
    static double left(const platform::View& view);
    static void setLeft(platform::View& view, double left);
    static double top(const platform::View& view);
    static void setTop(platform::View& view, double top);
    static double width(const platform::View& view);
    static void setWidth(platform::View& view, double width);
    static double height(const platform::View& view);
    static void setHeight(platform::View& view, double height);
    // x + width; setting moves x so that the right edge is there.
    static double right(const platform::View& view);
    static void setRight(platform::View& view, double right);
    // y + height; setting moves y so that the bottom edge is there.
    static double bottom(const platform::View& view);
    static void setBottom(platform::View& view, double bottom);
    static double centerX(const platform::View& view);
    static void setCenterX(platform::View& view, double centerX);
    static double centerY(const platform::View& view);
    static void setCenterY(platform::View& view, double centerY);

    // For each view a cross-dissolve of 0.5 s that flips its hidden flag.
    static void crossDissolveViews(const std::vector<std::shared_ptr<platform::View>>& views);

    // The first object of the layout named like the class, when it is a view; else logs
    // "从xib创建视图失败，当前类是：%@" with the class name and gives nothing.
    static std::shared_ptr<platform::View> viewFromXIB(const std::string& className);
    template <class T>
    static std::shared_ptr<T> viewFromXIB(const std::string& className) {
        return std::dynamic_pointer_cast<T>(viewFromXIB(className));
    }

    // Hairlines of `lineColor`: kind 0 top and bottom, 1 top only, 2 bottom only. Only the left
    // and right insets are used. Each call adds new lines.
    static void addBorderLine(platform::View& view, int kind, platform::Color lineColor,
                              platform::EdgeInsets insets);
    static void addBorderLine(platform::View& view, int kind, platform::Color lineColor);
    static void addBorderLine(platform::View& view, int kind);
};
