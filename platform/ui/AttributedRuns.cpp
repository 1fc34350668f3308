#include "platform/ui/AttributedRuns.h"

#include <algorithm>
#include <optional>

namespace platform {

namespace {

// The byte where each unit of a text starts, asked for in increasing order.
class ByteCursor {
  public:
    explicit ByteCursor(const std::string& text) : text_(text), points_(Utf16::codePoints(text)) {}

    // The first code point at or after the unit.
    std::size_t startAt(std::size_t unit) {
        while (next_ < points_.size() && points_[next_].unitOffset < unit) ++next_;
        return next_ < points_.size() ? points_[next_].byteOffset : text_.size();
    }
    // Nothing when the unit lies inside a pair.
    std::optional<std::size_t> exactlyAt(std::size_t unit) {
        const std::size_t byte = startAt(unit);
        const bool onStart =
            next_ < points_.size() ? points_[next_].unitOffset == unit : unit >= total();
        return onStart ? std::optional<std::size_t>(byte) : std::nullopt;
    }
    // Where the code points wholly before `unit` end, from the last start asked for.
    std::size_t endBefore(std::size_t unit) const {
        std::size_t last = next_;
        while (last < points_.size() && points_[last].unitOffset + points_[last].units <= unit)
            ++last;
        return last < points_.size() ? points_[last].byteOffset : text_.size();
    }

  private:
    std::size_t total() const {
        return points_.empty() ? 0 : points_.back().unitOffset + points_.back().units;
    }

    const std::string& text_;
    std::vector<Utf16::CodePoint> points_;
    std::size_t next_ = 0;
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
    ByteCursor cursor(text.string());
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
    ByteCursor cursor(text.string());
    AttributedString out;
    std::size_t next = 0;
    // Appends the units [from, to) with their attributes; false where an edge splits a pair,
    // which the one-by-one way keeps.
    const auto append = [&](std::size_t from, std::size_t to, const TextAttributes& attributes) {
        const auto begin = cursor.exactlyAt(from);
        if (!begin) return false;
        const std::size_t end = cursor.endBefore(to);
        out.appendAttributedString(
            AttributedString(text.string().substr(*begin, end - *begin), attributes));
        return out.length() == to;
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
            if (from > at && !append(at, from, run.attributes)) return oneByOne(text, changes);
            if (!touched) break;
            const std::size_t to = std::min(end, changes[next].range.end());
            if (!append(from, to, run.attributes.mergedWith(changes[next].attributes)))
                return oneByOne(text, changes);
            at = to;
        }
    }
    return out;
}

}  // namespace platform
