/*
 * Builds the star control of the evaluation pages and turns star counts into words and control
 * values into counts.
 */
#include "app/evaluation/EvaluationStars.h"

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/StarRatingView.h"

std::string EvaluationStars::statusWord(long long stars) {
    // Indexed directly by the star count, so it must keep kStars + 1 entries: index 0 is the empty
    // text and index 5 is "非常好". The range test below keeps other counts out of the array.
    static const char* const kWords[] = {"", "非常差", "差", "一般", "好", "非常好"};
    return stars >= 0 && stars <= kStars ? kWords[stars] : "";
}

std::shared_ptr<platform::StarRatingView> EvaluationStars::makeStars(const platform::Rect& frame,
                                                                     double spacing) {
    auto stars = std::make_shared<platform::StarRatingView>(frame);
    stars->setMaximumValue(kStars);
    stars->setAllowsHalfStars(false);
    stars->setSpacing(spacing);
    stars->setEmptyStarImage(platform::Image::imageNamed(kEmptyStarImage));
    stars->setFilledStarImage(platform::Image::imageNamed(kFilledStarImage));
    return stars;
}

long long EvaluationStars::starsOf(const platform::StarRatingView& stars) {
    // Rounds to the nearest whole number, as a plain cast would turn 3.9999 into 3.
    return static_cast<long long>(std::lround(stars.value()));
}
