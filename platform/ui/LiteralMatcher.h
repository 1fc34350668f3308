#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/foundation/Utf16.h"

namespace platform {

// Finds a set of literal texts in a text, as UTF-16 ranges: left to right, never overlapping,
// the longest literal first where one begins another. Nothing in a literal is special, so a
// text a person typed can be looked for as it stands. A match never starts or ends inside a
// surrogate pair; empty literals match nothing.
class LiteralMatcher {
  public:
    struct Match {
        Utf16Range range;
        // The literal's position in the list the matcher was made from.
        std::size_t literal = 0;
    };

    LiteralMatcher() = default;
    explicit LiteralMatcher(const std::vector<std::string>& literals);

    bool empty() const { return byStart_.empty() && byOnlyUnit_.empty(); }
    std::vector<Match> matchesInString(std::string_view text) const;
    std::vector<Match> matches(std::u16string_view text) const;

  private:
    // Where the text's next two units are the start of longer literals; many literals of a set
    // begin with the same unit ("/"), which a text also holds where it has no literal at all.
    const std::vector<std::size_t>* startingWith(char16_t first, char16_t second) const;
    const std::vector<std::size_t>* onlyUnit(char16_t unit) const;
    bool matchesAt(std::u16string_view text, std::size_t at, std::size_t literal) const;

    std::vector<std::u16string> literals_;
    // The units some literal starts with, so that most units are passed over at once.
    std::bitset<0x10000> starts_;
    // Literals of two units or more by their first two units, longest first.
    std::unordered_map<std::uint32_t, std::vector<std::size_t>> byStart_;
    // Literals of one unit, by that unit.
    std::unordered_map<char16_t, std::vector<std::size_t>> byOnlyUnit_;
};

}  // namespace platform
