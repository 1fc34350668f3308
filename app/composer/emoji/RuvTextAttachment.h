#pragma once

#include <memory>

#include "app/composer/emoji/RuvEmoji.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/TextAttachment.h"

// An emoji's picture inside a text, keeping the emoji so that its code can be had back.
class RuvTextAttachment : public platform::TextAttachment {
  public:
    static constexpr double kDefaultSide = 24;
    static constexpr double kBaselineOffset = -5;

    const std::shared_ptr<RuvEmoji>& emoji() const { return emoji_; }
    void setEmoji(std::shared_ptr<RuvEmoji> emoji) { emoji_ = std::move(emoji); }

    // Shows the emoji's picture in a square of the height (24 points for 0), 5 points below the
    // baseline, and gives a text of this one attachment. The attachment must be owned by a
    // shared_ptr (made with platform::make).
    platform::AttributedString attributedStringWithEmoji(std::shared_ptr<RuvEmoji> emoji,
                                                         double height);

  private:
    std::shared_ptr<RuvEmoji> emoji_;
};
