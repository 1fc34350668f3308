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

RuvEmojiCooker::RuvEmojiCooker() : dic_(JixXMLParser().getOutputDic()), codeMatcher_(*dic_) {}

platform::AttributedString RuvEmojiCooker::cookEmojiPlainString(
    std::optional<std::string_view> text) const {
    if (!text) return {};
    platform::AttributedString cooked{std::string(*text)};
    const auto matches = codeMatcher_.matchesInString(*text);
    // From the last to the first, so that the ranges before each stay where they were.
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        auto attachment = platform::make<RuvTextAttachment>();
        auto piece =
            attachment->attributedStringWithEmoji(RuvEmoji::emojiWithUrl(it->url, it->code), 0);
        platform::AttributedString rest = cooked.attributedSubstringFromRange(
            {it->range.end(), cooked.length() - it->range.end()});
        cooked = cooked.attributedSubstringFromRange({0, it->range.location});
        cooked.appendAttributedString(piece);
        cooked.appendAttributedString(rest);
    }
    return cooked;
}
