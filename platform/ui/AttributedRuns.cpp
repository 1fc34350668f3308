#include "platform/ui/AttributedRuns.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace platform {

namespace {

// A walk over a text's code points for units asked for in increasing order, decoding each code
// point as it goes: a long text's pass keeps no list of them.
class UnitCursor {
  public:
    explicit UnitCursor(std::string_view text)
        : text_(text),
          // Only a four-byte sequence is a pair: without one, every unit starts a code point.
          unpaired_(std::none_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) >= 0xF0; })) {
        load(0, 0);
    }

    // The first code point at or after the unit.
    std::size_t startAt(std::size_t unit) {
        seek(unit);
        return at_.unitOffset >= unit ? at_.byteOffset : at_.byteOffset + at_.byteLength;
    }
    // Where the code points wholly before `unit` end.
    std::size_t endBefore(std::size_t unit) {
        seek(unit);
        return at_.byteOffset;
    }
    // False when the unit lies inside a pair.
    bool onBoundary(std::size_t unit) {
        if (unpaired_) return true;
        seek(unit);
        return at_.unitOffset == unit || at_.units == 0;
    }

  private:
    // Moves on to the code point holding the unit, or to the text's end past it.
    void seek(std::size_t unit) {
        while (at_.units > 0 && at_.unitOffset + at_.units <= unit)
            load(at_.byteOffset + at_.byteLength, at_.unitOffset + at_.units);
    }
    // The text's end reads as a code point of no units.
    void load(std::size_t byte, std::size_t unit) {
        if (byte < text_.size()) {
            at_ = Utf16::pointAt(text_, byte, unit);
        } else {
            at_ = Utf16::CodePoint{0, text_.size(), 0, unit, 0};
        }
    }

    std::string_view text_;
    bool unpaired_;
    Utf16::CodePoint at_;
};

bool inOrderApart(const std::vector<AttributedString::Run>& changes) {
    for (std::size_t i = 1; i < changes.size(); ++i) {
        if (changes[i].range.location < changes[i - 1].range.end()) return false;
    }
    return true;
}

AttributedString oneByOne(AttributedString text,
                          const std::vector<AttributedString::Run>& changes) {
    for (const auto& change : changes) text.addAttributes(change.attributes, change.range);
    return text;
}

}  // namespace

std::vector<std::string> AttributedRuns::texts(const AttributedString& text) {
    std::vector<std::string> texts;
    texts.reserve(text.runs().size());
    UnitCursor cursor(text.string());
    for (const auto& run : text.runs()) {
        // As Utf16::substring cuts: a pair cut by either edge is left out.
        const std::size_t begin = cursor.startAt(run.range.location);
        const std::size_t end = cursor.endBefore(run.range.end());
        texts.push_back(end > begin ? text.string().substr(begin, end - begin) : std::string());
    }
    return texts;
}

AttributedString AttributedRuns::withAdded(const AttributedString& text,
                                           const std::vector<AttributedString::Run>& changes) {
    if (changes.empty()) return text;
    if (!inOrderApart(changes)) return oneByOne(text, changes);
    // The text stays as it is: only the runs are made anew, each piece joining the last run
    // when their attributes are alike.
    UnitCursor cursor(text.string());
    std::vector<AttributedString::Run> runs;
    runs.reserve(text.runs().size() + 2 * changes.size());
    std::size_t next = 0;
    // False where an edge splits a pair, which the one-by-one way keeps.
    const auto add = [&](std::size_t from, std::size_t to, const TextAttributes& attributes) {
        if (!cursor.onBoundary(from) || !cursor.onBoundary(to)) return false;
        if (!runs.empty() && runs.back().attributes == attributes) {
            runs.back().range.length += to - from;
        } else {
            runs.push_back({{from, to - from}, attributes});
        }
        return true;
    };
    for (const auto& run : text.runs()) {
        std::size_t at = run.range.location;
        const std::size_t end = run.range.end();
        while (at < end) {
            while (next < changes.size() &&
                   (changes[next].range.end() <= at || changes[next].range.length == 0))
                ++next;
            const bool touched = next < changes.size() && changes[next].range.location < end;
            const std::size_t from = touched ? std::max(at, changes[next].range.location) : end;
            if (from > at && !add(at, from, run.attributes)) return oneByOne(text, changes);
            if (!touched) break;
            const std::size_t to = std::min(end, changes[next].range.end());
            if (!add(from, to, run.attributes.mergedWith(changes[next].attributes)))
                return oneByOne(text, changes);
            at = to;
        }
    }
    return AttributedString(text, std::move(runs));
}

}  // namespace platform
