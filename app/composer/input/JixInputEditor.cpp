/*
 * Decides what an edit does to the text and keeps the stored emoji ranges in step with it. Work is
 * done in UTF-16 units, converted on the way in and out. Whatever changes the text also calls
 * removed or inserted, so the ranges fit only if each change comes through here, in order.
 */
#include "app/composer/input/JixInputEditor.h"

#include <algorithm>

using platform::Utf16;
using platform::Utf16Range;

namespace {

std::u16string unitsOf(const std::string& text) {
    return Utf16::toUtf16(text);
}

std::string textOf(const std::u16string& units) {
    return Utf16::fromUtf16(units);
}

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

JixInputEditor::Verdict JixInputEditor::shouldChange(const std::string& text, Utf16Range range,
                                                     const std::string& replacement) {
    const auto units = unitsOf(text);
    // A range outside the text is the text view's to refuse.
    if (range.end() > units.size()) return {};
    if (replacement.empty()) {
        if (range.length == 0) return {};
        if (range.length == 1 && units[range.location] == u']') {
            auto unit = deleteUnit(units, range);
            if (!unit.allow) return unit;
        }
        return deleteEmoji(units, range);
    }
    // Counts the text before the change, so at exactly 500 units an insertion still goes in.
    if (units.size() > kMaxUnits) return {false, std::nullopt, range.location};
    // First removed, then inserted: replacing [1,3) by 4 units takes an emoji at 5 to 3, then to
    // 7.
    removed(range.location, range.end());
    inserted(range.location, unitsOf(replacement).size());
    return {};
}

JixInputEditor::Verdict JixInputEditor::deleteUnit(const std::u16string& text, Utf16Range range) {
    const auto open = text.rfind(u'[', range.location);
    if (open == std::u16string::npos) return {};
    // Only the "[…]" unit goes: what was typed after it stays.
    removed(open, range.end());
    return {false, textOf(text.substr(0, open) + text.substr(range.end())), open};
}

JixInputEditor::Verdict JixInputEditor::deleteEmoji(const std::u16string& text, Utf16Range range) {
    const auto emoji =
        std::find_if(emojiRangeArray_.begin(), emojiRangeArray_.end(), [&](const Utf16Range& r) {
            return r.location <= range.location && range.location < r.end();
        });
    if (emoji == emojiRangeArray_.end() || emoji->end() > text.size()) {
        removed(range.location, range.end());
        return {};
    }
    // A copy, because removed() erases this element from the array.
    const Utf16Range whole = *emoji;
    removed(whole.location, whole.end());
    return {false, textOf(text.substr(0, whole.location) + text.substr(whole.end())),
            whole.location};
}

std::string JixInputEditor::appendEmoji(const std::string& text, const std::string& code) {
    const auto units = unitsOf(text) + unitsOf(code);
    const auto added = unitsOf(code);
    if (added.empty()) return text;
    // The joined text ends in the code, so the last match is the one just added.
    emojiRangeArray_.push_back({units.rfind(added), added.size()});
    return textOf(units);
}

std::string JixInputEditor::deleteBackward(const std::string& text) {
    auto units = unitsOf(text);
    if (units.empty()) return text;
    const auto size = units.size();
    auto last = std::find_if(emojiRangeArray_.rbegin(), emojiRangeArray_.rend(),
                             [&](const Utf16Range& r) { return r.end() == size; });
    std::size_t from = size - 1;
    if (last != emojiRangeArray_.rend()) {
        from = last->location;
    } else if (size >= 2 && isLowSurrogate(units[size - 1])) {
        // Takes both halves of a surrogate pair.
        from = size - 2;
    }
    removed(from, size);
    units.erase(from);
    return textOf(units);
}

std::string JixInputEditor::setPreText(const std::string& text, const std::string& name) {
    auto units = unitsOf(text);
    // Even for an empty name the prefix has 5 units, so a text this short cannot hold it.
    if (units.size() <= 4) preText_.reset();
    if (preText_) {
        const auto old = unitsOf(*preText_);
        if (units.starts_with(old)) {
            units.erase(0, old.size());
            removed(0, old.size());
        }
    }
    preText_ = prefixFor(name);
    const auto prefix = unitsOf(*preText_);
    inserted(0, prefix.size());
    return textOf(prefix + units);
}

void JixInputEditor::removed(std::size_t from, std::size_t to) {
    if (from >= to) return;
    // Removing [2,4) keeps a range ending at 2, drops one starting at 3 and moves one from 5 to 3.
    std::erase_if(emojiRangeArray_, [&](Utf16Range& r) {
        if (r.end() <= from) return false;
        if (r.location < to) return true;
        r.location -= to - from;
        return false;
    });
}

void JixInputEditor::inserted(std::size_t at, std::size_t count) {
    // For a range over units 2 to 4, an insertion at 2 moves it, at 3 or 4 drops it, and at 5
    // leaves it alone.
    std::erase_if(emojiRangeArray_, [&](Utf16Range& r) {
        if (r.location >= at) {
            r.location += count;
            return false;
        }
        return at < r.end();
    });
}
