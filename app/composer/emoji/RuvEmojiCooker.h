#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "app/composer/emoji/JixEmojiCodeMatcher.h"
#include "app/composer/emoji/JixXMLParser.h"
#include "platform/ui/AttributedString.h"

// Turns a plain text into an attributed one with every emoji code shown as its picture.
class RuvEmojiCooker {
  public:
    // Made on first use from the emoji table; platform::SharedInstances::resetAll() drops it.
    static std::shared_ptr<RuvEmojiCooker> sharedInstence();

    RuvEmojiCooker();

    const JixXMLParser::EmojiMap& dic() const { return *dic_; }
    const JixEmojiCodeMatcher& codeMatcher() const { return codeMatcher_; }

    // Nothing gives an empty text. Each code becomes one attachment character showing its
    // picture in a 24-point square; the rest keeps its characters.
    platform::AttributedString cookEmojiPlainString(std::optional<std::string_view> text) const;

  private:
    std::shared_ptr<const JixXMLParser::EmojiMap> dic_;
    JixEmojiCodeMatcher codeMatcher_;
};
