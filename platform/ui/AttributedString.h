#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Utf16.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ParagraphStyle.h"

namespace platform {

class TextAttachment;

// A unit laid out as a box of its own (Core Text's run delegate): no glyph, this width, and
// this ascent and descent on its line.
struct RunDelegate {
    double ascent = 0;
    double descent = 0;
    double width = 0;
    bool operator==(const RunDelegate&) const = default;
};

// The attributes a range of text may carry; unset ones fall back to the owner's (the label's
// font and colour) or the platform's defaults.
struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> foregroundColor;
    std::optional<Color> backgroundColor;
    // Extra advance after each character, in points.
    double kern = 0;
    int underlineStyle = 0;
    double baselineOffset = 0;
    std::optional<ParagraphStyle> paragraphStyle;
    std::string link;
    // An image shown in place of the unit (the attachment character).
    std::shared_ptr<TextAttachment> attachment;
    std::optional<RunDelegate> runDelegate;
    // Attributes the app names itself ("imageUrl"), carried along and never drawn.
    std::map<std::string, std::string> named;

    // The set fields of `other` over these.
    TextAttributes mergedWith(const TextAttributes& other) const;
    bool operator==(const TextAttributes&) const = default;
};

// A text with attributes over UTF-16 ranges, as the platform's attributed strings count them.
// The runs always cover the whole text, with no two neighbours alike.
class AttributedString {
  public:
    struct Run {
        Utf16Range range;
        TextAttributes attributes;
    };

    AttributedString() = default;
    explicit AttributedString(std::string text, TextAttributes attributes = {});

    const std::string& string() const { return text_; }
    std::size_t length() const { return length_; }
    const std::vector<Run>& runs() const { return runs_; }
    // The attributes at a unit; the defaults past the end.
    TextAttributes attributesAtIndex(std::size_t index) const;

    // Ranges reaching past the end are clamped; a range starting past it does nothing.
    void setAttributes(const TextAttributes& attributes, Utf16Range range);
    void addAttributes(const TextAttributes& attributes, Utf16Range range);
    void appendAttributedString(const AttributedString& other);
    // The units of the range (clamped to the text) with their attributes.
    AttributedString attributedSubstringFromRange(Utf16Range range) const;
    // The new text takes the attributes of the first replaced unit (or of the unit before an
    // insertion). False when the range does not lie inside the text.
    bool replaceCharactersInRange(Utf16Range range, const std::string& text);

  private:
    friend class AttributedRuns;
    // The text of `text` over runs that cover it in order, no two neighbours alike.
    AttributedString(const AttributedString& text, std::vector<Run> runs)
        : text_(text.text_), length_(text.length_), runs_(std::move(runs)) {}

    template <class Change>
    void changeRange(Utf16Range range, Change change);
    // Splits the runs so that one starts at `unit`; returns the index of that run.
    std::size_t splitAt(std::size_t unit);
    void coalesce();

    std::string text_;
    std::size_t length_ = 0;
    std::vector<Run> runs_;
};

}  // namespace platform
