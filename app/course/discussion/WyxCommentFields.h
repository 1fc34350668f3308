#pragma once

#include <string>

class WyxRevClassComment;

namespace platform {
class ImageView;
}

// What the discussion's cells and the quote show of a comment, the same way everywhere.
class WyxCommentFields {
  public:
    static constexpr std::size_t kQuoteUnits = 50;

    // The author's avatar under its full address (the loader's key rule set back to none).
    static void showAvatar(platform::ImageView& view, const WyxRevClassComment& comment,
                           const char* placeholder);
    // "MM-dd HH:mm" of the creation time, on the device's clock.
    static std::string timeText(const WyxRevClassComment& comment);
    static std::string text(const WyxRevClassComment& comment);
    // At most 50 UTF-16 units, else the first 50 and "..."; a pair is never split.
    static std::string quote(const std::string& text);
    // A task comment in a list of the whole class: a tag that is neither empty nor the class.
    static bool showsTaskLabel(const WyxRevClassComment& comment);
};
