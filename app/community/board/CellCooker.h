#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/Size.h"

class KibAttachment;
class KibReview;
class KibTopic;

// Prepares the class boards' topics for their rows and computes the rows' heights from the
// models alone, with the widths, font and cut the cells draw, so the class lists know every
// height before a cell exists. Holds no state; main thread only.
class CellCooker {
  public:
    // The units of a topic's text a list row shows before "...".
    static constexpr std::size_t kPartLength = 100;
    static constexpr double kFontSize = 15;
    static constexpr double kTopicTextWidth = 300;
    static constexpr double kReviewTextWidth = 250;
    static constexpr double kThumbnailSide = 150;
    static constexpr double kSquare = 80;
    static constexpr double kOtherRow = 55;

    // Other attachments get the local path of a file the store holds already; pictures their
    // image address at the size they are shown (one alone at its box, several at 80 x 80).
    static void cookTopic(KibTopic& topic);
    static double heightForTopic(const KibTopic& topic, bool showPart);
    static double heightForReview(const KibReview& review);

    // The text a row shows: with showPart, at most kPartLength units then "..."; a character
    // is never split.
    static std::string partOfContent(std::string_view content, bool showPart);
    // The box of a picture shown alone, by its desc's height / width ratio.
    static platform::Size thumbnailBox(const KibAttachment& picture);
};
