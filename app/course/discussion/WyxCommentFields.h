#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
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
    // "yyyy.M.dd HH:mm" of the creation time.
    static std::string longTimeText(const WyxRevClassComment& comment);
    // The first "%@" of a pattern filled with the text.
    static std::string filled(const std::string& pattern, const std::string& text);
    // " %@" with the praise count, 0 included.
    static std::string countTitle(const WyxRevClassComment& comment);
    static std::string text(const WyxRevClassComment& comment);
    // At most 50 UTF-16 units, else the first 50 and "..."; a pair is never split.
    static std::string quote(const std::string& text);
    // A new comment or reply of the signed-in user, as the editors send it: the class, the
    // parent (a reply only), the tag, the type and the text exactly as typed.
    static std::shared_ptr<WyxRevClassComment> newComment(
        nlohmann::json trainingid, const std::optional<std::string>& parentId,
        const std::string& tag, long long type, const std::string& text);
    // A sent comment as the lists show it at once: created now, by the user's real name.
    static void stampSent(WyxRevClassComment& comment);
    // A task comment in a list of the whole class: a tag that is neither empty nor the class.
    static bool showsTaskLabel(const WyxRevClassComment& comment);
};
