/*
 * Builds a shared emoji by moving both strings in through its setters, and formats them as text.
 */
#include "app/composer/emoji/RuvEmoji.h"

std::shared_ptr<RuvEmoji> RuvEmoji::emojiWithUrl(std::string url, std::string code) {
    auto emoji = std::make_shared<RuvEmoji>();
    emoji->setUrl(std::move(url));
    emoji->setCode(std::move(code));
    return emoji;
}

std::string RuvEmoji::description() const {
    return "url:" + url_ + "\ncode:" + code_;
}
