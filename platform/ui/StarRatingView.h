#pragma once

#include <memory>
#include <string>

#include "platform/ui/Control.h"

namespace platform {

class Image;

// A row of stars giving a value from the minimum to the maximum (0 to 5 by default), in whole
// or half stars. A finger sets it where it touches and as it drags; each change is reported
// with the value-changed event, during a drag (when continuous) and on release. The stars are
// drawn from an empty and a filled picture, the left half filled for a half star.
class StarRatingView : public Control {
  public:
    StarRatingView();
    explicit StarRatingView(const Rect& frame);

    double value() const { return value_; }
    // Kept within the bounds; reports nothing (only a finger's change is reported).
    void setValue(double value);
    double minimumValue() const { return minimum_; }
    void setMinimumValue(double value) { minimum_ = value; }
    long maximumValue() const { return maximum_; }
    void setMaximumValue(long value) { maximum_ = value > 0 ? value : 1; }
    bool allowsHalfStars() const { return halfStars_; }
    void setAllowsHalfStars(bool allows) { halfStars_ = allows; }
    double spacing() const { return spacing_; }
    void setSpacing(double spacing) { spacing_ = spacing; }
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool continuous) { continuous_ = continuous; }
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    const std::shared_ptr<const Image>& emptyStarImage() const { return emptyImage_; }
    void setEmptyStarImage(std::shared_ptr<const Image> image) { emptyImage_ = std::move(image); }
    const std::shared_ptr<const Image>& filledStarImage() const { return filledImage_; }
    void setFilledStarImage(std::shared_ptr<const Image> image) { filledImage_ = std::move(image); }

    // The value a touch at `x` (in the control's own coordinates) over a control of `width`
    // gives: whole stars round up; with half stars, a touch in the left half of a star gives
    // the half.
    static double valueForTouch(double x, double width, long stars, bool halfStars);
    // Where a finger gives the value, as a fraction of the width.
    static double fractionForValue(double value, long stars);
    // "★★★½☆ 3.5".
    std::string screenLine() const;

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;

  private:
    void follow(const Touches& touches, bool report);

    double value_ = 0;
    double minimum_ = 0;
    long maximum_ = 5;
    bool halfStars_ = false;
    double spacing_ = 5;
    bool continuous_ = true;
    bool readOnly_ = false;
    bool changedInTouch_ = false;
    std::shared_ptr<const Image> emptyImage_;
    std::shared_ptr<const Image> filledImage_;
};

}  // namespace platform
