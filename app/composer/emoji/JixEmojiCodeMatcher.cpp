/*
 * Finds emoji codes by giving them all to one literal matcher and turning each hit back into its
 * entry. A hit names its code by position, so entries_ must keep the order that codesOf passed on.
 */
#include "app/composer/emoji/JixEmojiCodeMatcher.h"

namespace {

std::vector<std::string> codesOf(const std::vector<JixEmojiEntry>& entries) {
    std::vector<std::string> codes;
    codes.reserve(entries.size());
    for (const auto& entry : entries) codes.push_back(entry.code);
    return codes;
}

}  // namespace

JixEmojiCodeMatcher::JixEmojiCodeMatcher(const JixXMLParser::EmojiMap& map) {
    for (const auto& [code, url] : map) entries_.push_back({code, url});
    matcher_ = platform::LiteralMatcher(codesOf(entries_));
}

std::vector<JixEmojiCodeMatcher::Match> JixEmojiCodeMatcher::matchesInString(
    std::string_view text) const {
    if (entries_.empty()) return {};
    return matches(platform::Utf16::toUtf16(text));
}

// Ranges count UTF-16 units, so a caller holding UTF-8 must convert them before cutting its text.
std::vector<JixEmojiCodeMatcher::Match> JixEmojiCodeMatcher::matches(
    std::u16string_view text) const {
    const auto matches = matcher_.matches(text);
    std::vector<Match> found;
    found.reserve(matches.size());
    for (const auto& match : matches) {
        const auto& entry = entries_[match.literal];
        found.push_back({match.range, entry.code, entry.url});
    }
    return found;
}
