#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct HTMLToken {
    enum class Kind { Text, StartTag, EndTag };
    Kind kind = Kind::Text;
    // Lower-cased tag name; the text (entities decoded) for Text.
    std::string name;
    std::string text;
    // Lower-cased names, values with entities decoded, in the order written; a name written
    // twice keeps its first value, as browsers do.
    std::vector<std::pair<std::string, std::string>> attributes;
    bool selfClosing = false;
};

// Splits HTML text into tags and text, tolerantly: comments, doctypes and processing
// instructions are skipped, a "<" that starts no tag is text, an unterminated tag ends the text,
// and the contents of script and style are one raw text (of title and textarea, one text with
// entities decoded) up to their end tag.
class HTMLTokenizer {
  public:
    static std::vector<HTMLToken> tokenize(std::string_view html);
};

}  // namespace platform
