/*
 * Turns what a text view shows back into plain text with emoji codes. Both functions start from
 * the view's attributed text, or from its plain text when it has none; deleteText then cuts the
 * end off what fullText gives.
 */
#include "app/composer/emoji/UITextView_EmojiParser.h"

#include <memory>

#include "app/composer/emoji/RuvTextAttachment.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/AttributedRuns.h"

namespace {

// Borrows the emoji: the pointer holds only while something else keeps it, here the run's text.
const RuvEmoji* emojiOf(const platform::AttributedString::Run& run) {
    auto attachment = std::dynamic_pointer_cast<RuvTextAttachment>(run.attributes.attachment);
    return attachment && attachment->emoji() ? attachment->emoji().get() : nullptr;
}

platform::AttributedString shownText(const platform::TextView& view) {
    return view.attributedText() ? *view.attributedText() : platform::AttributedString(view.text());
}

}  // namespace

std::string UITextView_EmojiParser::fullText(const platform::TextView& view) {
    const auto text = shownText(view);
    std::string full;
    const auto texts = platform::AttributedRuns::texts(text);
    // texts[k] is taken as the text of runs()[k], so both must keep one order.
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const auto& run = text.runs()[k];
        if (run.attributes.attachment) {
            // A picture that is no emoji has no code to give back.
            if (const RuvEmoji* emoji = emojiOf(run)) full += emoji->code();
            continue;
        }
        full += texts[k];
    }
    return full;
}

std::string UITextView_EmojiParser::deleteText(const platform::TextView& view) {
    std::string full = fullText(view);
    const auto text = shownText(view);
    const std::size_t length = platform::Utf16::length(full);
    if (length == 0) return full;
    // With "hi" and an emoji coded "[a]", full has 5 units, the cut is 3 and "hi" stays.
    std::size_t cut = 1;
    if (!text.runs().empty()) {
        if (const RuvEmoji* emoji = emojiOf(text.runs().back()))
            cut = platform::Utf16::length(emoji->code());
    }
    // A cut inside a pair leaves the whole pair out, never half of it.
    return platform::Utf16::prefix(full, cut >= length ? 0 : length - cut);
}
