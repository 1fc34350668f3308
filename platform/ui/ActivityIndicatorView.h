/*
 * Declares a spinner view whose visibility follows two flags, whether it animates and whether it
 * hides when stopped. The style alone decides its size, and the colour is stored beside it without
 * affecting either.
 */
#pragma once

#include <optional>

#include "platform/ui/View.h"

namespace platform {

enum class ActivityIndicatorViewStyle { WhiteLarge = 0, White, Gray };

// A spinner: animating or not; hidden while stopped when it hides then (the default).
class ActivityIndicatorView : public View {
  public:
    // Side lengths of the square: the large one goes with WhiteLarge, the small one with the other
    // styles.
    static constexpr double kSmallSide = 20;
    static constexpr double kLargeSide = 37;

    explicit ActivityIndicatorView(
        ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);

    ActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style);
    std::optional<Color> color() const { return color_; }
    // An empty value means that no colour has been set; the style is not changed.
    void setColor(std::optional<Color> color) { color_ = color; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    Size intrinsicContentSize() const override;
    // The offered size is ignored, so the spinner neither grows nor shrinks to fit.
    Size sizeThatFits(Size size) const override { return intrinsicContentSize(); }

  private:
    ActivityIndicatorViewStyle style_;
    std::optional<Color> color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
};

}  // namespace platform
