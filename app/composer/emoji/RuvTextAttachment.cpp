/*
 * Shows an emoji as a picture attachment and wraps that attachment in a text of its own.
 */
#include "app/composer/emoji/RuvTextAttachment.h"

#include "platform/ui/Image.h"

platform::AttributedString RuvTextAttachment::attributedStringWithEmoji(
    std::shared_ptr<RuvEmoji> emoji, double height) {
    // The url is read before `emoji` is moved from below.
    setImage(emoji ? platform::Image::imageNamed(emoji->url()) : nullptr);
    emoji_ = std::move(emoji);
    const double side = height != 0 ? height : kDefaultSide;
    setBounds({0, kBaselineOffset, side, side});
    return platform::TextAttachment::attributedStringWithAttachment(platform::sharedFrom(this));
}
