/*
 * Finds a fixed list of literals in a text, from left to right and without overlaps, preferring
 * the longest at each position. The constructor converts the literals to UTF-16 and files them by
 * their first two units, or by their only one. matches() passes over units that start no literal,
 * then tries just the candidates filed under the units at hand. Matches name a literal by its
 * index in the constructor's list.
 */
#include "platform/ui/LiteralMatcher.h"

#include <algorithm>
#include <optional>

namespace platform {

namespace {

bool isHigh(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLow(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Between two units of one pair.
bool insidePair(std::u16string_view text, std::size_t at) {
    return at > 0 && at < text.size() && isHigh(text[at - 1]) && isLow(text[at]);
}

std::uint32_t pairKey(char16_t first, char16_t second) {
    // The first unit fills the upper 16 bits, so different pairs never share a key.
    return static_cast<std::uint32_t>(first) << 16 | second;
}

}  // namespace

LiteralMatcher::LiteralMatcher(const std::vector<std::string>& literals) {
    literals_.reserve(literals.size());
    for (const auto& literal : literals) literals_.push_back(Utf16::toUtf16(literal));
    for (std::size_t i = 0; i < literals_.size(); ++i) {
        const auto& literal = literals_[i];
        // An empty literal keeps its place, so that the indices still fit the caller's list, but
        // it is filed nowhere and never matches.
        if (literal.empty()) continue;
        if (literal.size() == 1) {
            byOnlyUnit_[literal[0]].push_back(i);
        } else {
            byStart_[pairKey(literal[0], literal[1])].push_back(i);
        }
        starts_.set(literal[0]);
    }
    for (auto& [key, list] : byStart_) {
        // matches() takes the first hit, so longer literals must come first: with "ab" and "abcd",
        // the text "abcd" reports the second. The stable sort lets the earlier of two equal
        // literals win.
        std::stable_sort(list.begin(), list.end(), [&](std::size_t a, std::size_t b) {
            return literals_[a].size() > literals_[b].size();
        });
    }
}

const std::vector<std::size_t>* LiteralMatcher::startingWith(char16_t first,
                                                             char16_t second) const {
    const auto found = byStart_.find(pairKey(first, second));
    return found == byStart_.end() ? nullptr : &found->second;
}

const std::vector<std::size_t>* LiteralMatcher::onlyUnit(char16_t unit) const {
    const auto found = byOnlyUnit_.find(unit);
    return found == byOnlyUnit_.end() ? nullptr : &found->second;
}

bool LiteralMatcher::matchesAt(std::u16string_view text, std::size_t at,
                               std::size_t literal) const {
    const auto& units = literals_[literal];
    // Near the end of the text substr() returns fewer units and the comparison fails. A match may
    // not end between the two halves of a surrogate pair.
    return text.substr(at, units.size()) == units && !insidePair(text, at + units.size());
}

std::vector<LiteralMatcher::Match> LiteralMatcher::matchesInString(std::string_view text) const {
    if (empty()) return {};
    return matches(Utf16::toUtf16(text));
}

std::vector<LiteralMatcher::Match> LiteralMatcher::matches(std::u16string_view text) const {
    std::vector<Match> found;
    std::size_t at = 0;
    while (at < text.size()) {
        if (!starts_.test(text[at]) || insidePair(text, at)) {
            ++at;
            continue;
        }
        // The longer literals first, then one of a single unit.
        std::optional<std::size_t> hit;
        // The last unit has no successor, so only single-unit literals can match there.
        const auto* longer = at + 1 < text.size() ? startingWith(text[at], text[at + 1]) : nullptr;
        for (const auto* list : {longer, onlyUnit(text[at])}) {
            if (!list) continue;
            for (std::size_t index : *list) {
                if (!matchesAt(text, at, index)) continue;
                hit = index;
                break;
            }
            if (hit) break;
        }
        if (hit) {
            found.push_back({{at, literals_[*hit].size()}, *hit});
            // Skips the whole match, so "aa" is found once in "aaa".
            at += literals_[*hit].size();
        } else {
            ++at;
        }
    }
    return found;
}

}  // namespace platform
