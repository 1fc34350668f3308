/*
 * Keeps a text with its attributes as runs measured in UTF-16 units. The runs are in order, cover
 * the whole text without gaps, are never empty, and alike neighbours are joined. Attribute changes
 * split runs at the edges of the range, alter those between and join again. Appending and
 * replacing shift run positions by the lengths added or removed, then restore the same form.
 */
#include "platform/ui/AttributedString.h"

#include <algorithm>

namespace platform {

namespace {

// Merges alike neighbours among the runs [from, to) and drops empty ones, in place.
void coalesceRuns(std::vector<AttributedString::Run>& runs, std::size_t from, std::size_t to) {
    // The write position: runs before it are final, and it never passes the read position, so no
    // unread run is overwritten.
    std::size_t kept = from;
    for (std::size_t i = from; i < to; ++i) {
        if (runs[i].range.length == 0) continue;
        if (kept > from && runs[kept - 1].attributes == runs[i].attributes) {
            runs[kept - 1].range.length += runs[i].range.length;
        } else {
            if (kept != i) runs[kept] = std::move(runs[i]);
            ++kept;
        }
    }
    runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(kept),
               runs.begin() + static_cast<std::ptrdiff_t>(to));
}

}  // namespace

// Null, zero and empty mean "not given", so merging cannot clear a value: adding kern 0 over kern
// 2 leaves 2. Setting attributes replaces them all and can.
TextAttributes TextAttributes::mergedWith(const TextAttributes& other) const {
    TextAttributes merged = *this;
    if (other.font) merged.font = other.font;
    if (other.foregroundColor) merged.foregroundColor = other.foregroundColor;
    if (other.backgroundColor) merged.backgroundColor = other.backgroundColor;
    if (other.kern != 0) merged.kern = other.kern;
    if (other.underlineStyle != 0) merged.underlineStyle = other.underlineStyle;
    if (other.baselineOffset != 0) merged.baselineOffset = other.baselineOffset;
    if (other.paragraphStyle) merged.paragraphStyle = other.paragraphStyle;
    if (!other.link.empty()) merged.link = other.link;
    if (other.attachment) merged.attachment = other.attachment;
    if (other.runDelegate) merged.runDelegate = other.runDelegate;
    for (const auto& [name, value] : other.named) merged.named[name] = value;
    return merged;
}

AttributedString::AttributedString(std::string text, TextAttributes attributes)
    : text_(std::move(text)), length_(Utf16::length(text_)) {
    // An empty text has no runs at all, so attributes given with it are not kept.
    if (length_ > 0) runs_.push_back({{0, length_}, std::move(attributes)});
}

TextAttributes AttributedString::attributesAtIndex(std::size_t index) const {
    for (const Run& run : runs_) {
        if (index >= run.range.location && index < run.range.end()) return run.attributes;
    }
    // Past the end, or in an empty text, the answer is default attributes.
    return {};
}

// Makes a run start at the unit and returns its index. With runs [0,4) and [4,10), unit 6 gives
// [0,4), [4,6), [6,10) and returns 2; unit 4 splits nothing and returns 1; unit 10 returns the run
// count.
std::size_t AttributedString::splitAt(std::size_t unit) {
    // The runs are in order and cover the text: the one holding the unit is the first ending
    // past it.
    const auto at =
        std::upper_bound(runs_.begin(), runs_.end(), unit,
                         [](std::size_t u, const Run& run) { return u < run.range.end(); });
    if (at == runs_.end()) return runs_.size();
    const auto i = static_cast<std::size_t>(at - runs_.begin());
    Run& run = runs_[i];
    if (run.range.location >= unit) return i;
    // Built before the run is shortened, since it needs the old end. The insertion may move the
    // storage, so the run reference is not used after it.
    Run tail{{unit, run.range.end() - unit}, run.attributes};
    run.range.length = unit - run.range.location;
    runs_.insert(at + 1, std::move(tail));
    return i + 1;
}

template <class Change>
void AttributedString::changeRange(Utf16Range range, Change change) {
    if (range.location >= length_ || range.length == 0) return;
    // Capping the length first keeps the sum from overflowing for a huge "to the end" length: in a
    // text of 10, location 4 gives min(10, 4 + 10) = 10.
    const std::size_t end = std::min(length_, range.location + std::min(range.length, length_));
    // The start is split first: splitting the end only inserts after this index, whereas the other
    // order could leave the end's index out of date.
    const std::size_t first = splitAt(range.location);
    const std::size_t last = splitAt(end);
    for (std::size_t i = first; i < last; ++i) change(runs_[i].attributes);
    // Only the changed runs and their two neighbours can have become alike.
    coalesceRuns(runs_, first > 0 ? first - 1 : 0, std::min(last + 1, runs_.size()));
}

void AttributedString::setAttributes(const TextAttributes& attributes, Utf16Range range) {
    changeRange(range, [&](TextAttributes& a) { a = attributes; });
}

void AttributedString::addAttributes(const TextAttributes& attributes, Utf16Range range) {
    changeRange(range, [&](TextAttributes& a) { a = a.mergedWith(attributes); });
}

void AttributedString::appendAttributedString(const AttributedString& other) {
    for (const Run& run : other.runs_) {
        // Uses the length before the append, so it must come before length_ grows.
        runs_.push_back({{run.range.location + length_, run.range.length}, run.attributes});
    }
    const std::size_t joint = runs_.size() - other.runs_.size();
    text_ += other.text_;
    length_ += other.length_;
    // Both sides were coalesced already: only the runs meeting at the joint can be alike.
    coalesceRuns(runs_, joint > 0 ? joint - 1 : 0, runs_.size());
}

AttributedString AttributedString::attributedSubstringFromRange(Utf16Range range) const {
    const Utf16Range whole = Utf16::composedRange(text_, range);
    AttributedString sub;
    sub.text_ = Utf16::substring(text_, whole.location, whole.length);
    sub.length_ = Utf16::length(sub.text_);
    for (const Run& run : runs_) {
        const std::size_t start = std::max(run.range.location, whole.location);
        const std::size_t end = std::min(run.range.end(), whole.end());
        if (start < end)
            sub.runs_.push_back({{start - whole.location, end - start}, run.attributes});
    }
    return sub;
}

bool AttributedString::replaceCharactersInRange(Utf16Range range, const std::string& text) {
    const Utf16Range whole = Utf16::composedRange(text_, range);
    auto replaced = Utf16::replacing(text_, range, text);
    // Nothing has been changed yet, so a refused replacement leaves the string as it was.
    if (!replaced) return false;
    // New text takes the attributes of the first replaced unit. A pure insertion takes those of
    // the unit before it, or of the first unit when inserting at 0.
    const TextAttributes inherited = attributesAtIndex(
        whole.length > 0 || whole.location == 0 ? whole.location : whole.location - 1);
    const std::size_t added = Utf16::length(text);
    std::vector<Run> runs;
    for (const Run& run : runs_) {
        const std::size_t start = run.range.location, end = run.range.end();
        if (start < whole.location)
            runs.push_back({{start, std::min(end, whole.location) - start}, run.attributes});
        // A run reaching past both edges gives a piece on each side. Replacing [2,5) with one unit
        // moves a piece starting at 5 to 5 - 3 + 1 = 3.
        if (end > whole.end()) {
            const std::size_t from = std::max(start, whole.end());
            runs.push_back({{from - whole.length + added, end - from}, run.attributes});
        }
    }
    if (added > 0) runs.push_back({{whole.location, added}, inherited});
    // The new run was added last but belongs in the middle. No piece is empty, so no two start at
    // the same place.
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.range.location < b.range.location; });
    text_ = std::move(*replaced);
    length_ = length_ - whole.length + added;
    runs_ = std::move(runs);
    coalesce();
    return true;
}

void AttributedString::coalesce() {
    coalesceRuns(runs_, 0, runs_.size());
}

}  // namespace platform
