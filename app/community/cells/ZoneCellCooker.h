#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/ui/Size.h"

class KibAttachment;
class ZoneReview;
class ZoneTopic;

// Prepares topics for their rows and computes row heights from the models alone, with the same
// fonts, widths and cut as the cells draw them, so a list knows every height before any cell
// exists. Holds no state; main thread only.
class ZoneCellCooker {
  public:
    // The units of a topic's text that a list shows before "...".
    static constexpr std::size_t kPartLength = 62;
    static constexpr double kThumbnailBox = 150;
    static constexpr double kTitleFontSize = 14;
    static constexpr double kTextFontSize = 12;
    static constexpr double kTextWidth = 300;

    static std::shared_ptr<ZoneCellCooker> sharedInstence();

    // Once, when the topic arrives: other attachments get their local path and their size as
    // display text, pictures their thumbnail address at the size they are shown.
    static void cookTopic(ZoneTopic& topic);
    static double heightForTopic(const ZoneTopic& topic, bool showPart);
    static double heightForReview(const ZoneReview& review);
    // "1023.00 B", "1.50 K", "1.00 M"; "0.00 B" for anything that is not a positive number.
    static std::string formatFileSize(const nlohmann::json& size);

    // The text a list shows: at most kPartLength units, then "..."; a pair is never split.
    static std::string partOfContent(std::string_view content, bool showPart);
    // The thumbnail of a picture of that height / width ratio: alone it fits the 150 box,
    // among others it fills it.
    static platform::Size thumbnailSize(double ratio, bool alone);
    // The title's height in the cell's title font at the screen's width less 20 (0 for none).
    static double titleHeight(const nlohmann::json& title);
    static double titleWidth();

  private:
    static void cookPicture(KibAttachment& picture, bool alone);
};
