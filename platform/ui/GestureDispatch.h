#pragma once

#include <memory>
#include <vector>

#include "platform/ui/GestureRecognizer.h"

namespace platform {

class View;

// Plays one gesture over the view a finger touched, as the platform arbitrates it: the
// recognisers of that view and its ancestors (deepest first) that know the gesture and receive
// the touch are asked to begin; one waiting for another's failure goes after it and fails when
// that one begins; a recogniser also fails when its delegate refuses, or when one that began
// before it may not recognise along with it (neither delegate allows both). A single-tap
// recogniser above an enabled control does not begin: the control keeps its tap.
class GestureDispatch {
  public:
    struct Outcome {
        std::vector<std::shared_ptr<GestureRecognizer>> recognized;
        // Some recogniser that began keeps the touches from the views.
        bool cancelsTouches = false;
    };

    static Outcome play(const GestureRecognizer::Gesture& gesture,
                        const std::shared_ptr<View>& touched);

    // For a finger held over time (TouchSequence): the recognisers that know the gesture and
    // receive the touch, in the order they are asked, and whether one may begin beside those
    // that began before it.
    using Recognizers = std::vector<std::shared_ptr<GestureRecognizer>>;
    static Recognizers candidates(const GestureRecognizer::Gesture& gesture, View& touched);
    static bool mayBegin(GestureRecognizer& recognizer, const Recognizers& begun);

  private:
    static bool simultaneous(GestureRecognizer& a, GestureRecognizer& b);
};

}  // namespace platform
