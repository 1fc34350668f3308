/*
 * Rebuilds a plain text as an attributed one with pictures in place of emoji codes. The
 * constructor takes the shared code map and builds the matcher from it; cookEmojiPlainString then
 * copies the text before each match and adds the picture.
 */
#include "app/composer/emoji/RuvEmojiCooker.h"

#include "app/composer/emoji/RuvTextAttachment.h"
#include "platform/foundation/SharedInstances.h"

std::shared_ptr<RuvEmojiCooker> RuvEmojiCooker::sharedInstence() {
    static std::shared_ptr<RuvEmojiCooker> instance;
    if (!instance) {
        instance = std::make_shared<RuvEmojiCooker>();
        platform::SharedInstances::registerReset("RuvEmojiCooker", [] { instance.reset(); });
    }
    return instance;
}

// dic_ is declared before codeMatcher_ and so is set first; in the other order the matcher would
// read a null pointer.
RuvEmojiCooker::RuvEmojiCooker() : dic_(JixXMLParser().getOutputDic()), codeMatcher_(*dic_) {}

platform::AttributedString RuvEmojiCooker::cookEmojiPlainString(
    std::optional<std::string_view> text) const {
    if (!text) return {};
    const auto matches = codeMatcher_.matchesInString(*text);
    if (matches.empty()) return platform::AttributedString{std::string(*text)};
    const auto points = platform::Utf16::codePoints(*text);
    // The byte where the code point at a unit starts (the matches never split one).
    std::size_t cp = 0;
    // Matches count UTF-16 units but the text is cut by bytes: after "é", unit 1 is byte 2. cp
    // only moves forward, so units must be asked for in rising order.
    const auto byteAt = [&](std::size_t unit) {
        while (cp < points.size() && points[cp].unitOffset < unit) ++cp;
        // A match that ends the text has no code point after it and maps to the text's length.
        return cp < points.size() ? points[cp].byteOffset : text->size();
    };
    // Front to back, each stretch of plain text and each picture appended once.
    platform::AttributedString cooked;
    std::size_t copied = 0;
    for (const auto& match : matches) {
        const std::size_t from = byteAt(match.range.location);
        cooked.appendAttributedString(
            platform::AttributedString(std::string(text->substr(copied, from - copied))));
        auto attachment = platform::make<RuvTextAttachment>();
        cooked.appendAttributedString(attachment->attributedStringWithEmoji(
            RuvEmoji::emojiWithUrl(match.url, match.code), 0));
        copied = byteAt(match.range.end());
    }
    cooked.appendAttributedString(platform::AttributedString(std::string(text->substr(copied))));
    return cooked;
}
