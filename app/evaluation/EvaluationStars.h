#pragma once

#include <memory>
#include <string>

#include "platform/ui/Rect.h"

namespace platform {
class StarRatingView;
}

// The five whole stars every evaluation row shows, and the word a trainee's star count reads as.
class EvaluationStars {
  public:
    static constexpr const char* kEmptyStarImage = "assessment_btn_star_normal";
    static constexpr const char* kFilledStarImage = "assessment_btn_star_press";
    static constexpr long kStars = 5;

    // "非常差" to "非常好" for 1 to 5 stars; the empty text for 0 or anything else.
    static std::string statusWord(long long stars);
    // The evaluation pages' star control: whole stars only, the two pictures, the spacing given.
    static std::shared_ptr<platform::StarRatingView> makeStars(const platform::Rect& frame,
                                                               double spacing);
    // The control's value as the whole star count it shows.
    static long long starsOf(const platform::StarRatingView& stars);
};
