#include "platform/ui/LiteralMatcher.h"

#include <algorithm>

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

}  // namespace

LiteralMatcher::LiteralMatcher(const std::vector<std::string>& literals) {
    literals_.reserve(literals.size());
    for (const auto& literal : literals) literals_.push_back(Utf16::toUtf16(literal));
    for (std::size_t i = 0; i < literals_.size(); ++i) {
        if (literals_[i].empty()) continue;
        byFirstUnit_[literals_[i][0]].push_back(i);
        starts_.set(literals_[i][0]);
    }
    for (auto& [unit, list] : byFirstUnit_) {
        std::stable_sort(list.begin(), list.end(), [&](std::size_t a, std::size_t b) {
            return literals_[a].size() > literals_[b].size();
        });
    }
}

std::vector<LiteralMatcher::Match> LiteralMatcher::matchesInString(std::string_view text) const {
    if (empty()) return {};
    return matches(Utf16::toUtf16(text));
}

std::vector<LiteralMatcher::Match> LiteralMatcher::matches(std::u16string_view text) const {
    std::vector<Match> found;
    std::size_t at = 0;
    while (at < text.size()) {
        if (!starts_.test(text[at])) {
            ++at;
            continue;
        }
        const auto candidates = byFirstUnit_.find(text[at]);
        const Match* hit = nullptr;
        Match match;
        if (candidates != byFirstUnit_.end() && !insidePair(text, at)) {
            for (std::size_t index : candidates->second) {
                const auto& literal = literals_[index];
                if (text.substr(at, literal.size()) != literal ||
                    insidePair(text, at + literal.size()))
                    continue;
                match = {{at, literal.size()}, index};
                hit = &match;
                break;
            }
        }
        if (hit) {
            found.push_back(*hit);
            at += hit->range.length;
        } else {
            ++at;
        }
    }
    return found;
}

}  // namespace platform
