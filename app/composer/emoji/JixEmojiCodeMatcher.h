#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/composer/emoji/JixXMLParser.h"
#include "platform/ui/LiteralMatcher.h"

// The codes of an emoji map found in a text: each code is literal text (nothing in it is
// special), the longest first where one code begins another. A map of one code works, and an
// empty map finds nothing.
class JixEmojiCodeMatcher {
  public:
    struct Match {
        platform::Utf16Range range;
        std::string code;
        std::string url;
    };

    JixEmojiCodeMatcher() = default;
    explicit JixEmojiCodeMatcher(const JixXMLParser::EmojiMap& map);

    std::vector<Match> matchesInString(std::string_view text) const;
    std::vector<Match> matches(std::u16string_view text) const;

  private:
    std::vector<JixEmojiEntry> entries_;
    platform::LiteralMatcher matcher_;
};
