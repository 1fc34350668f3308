/*
 * Works out the room an inline image takes and wraps an attachment into a one-character text that
 * carries it as an attribute.
 */
#include "platform/ui/TextAttachment.h"

#include "platform/foundation/Utf16.h"
#include "platform/ui/Image.h"

namespace platform {

Rect TextAttachment::effectiveBounds() const {
    // Empty bounds without an image are returned unchanged.
    if (!bounds_.isEmpty() || !image_) return bounds_;
    return {{0, 0}, image_->size()};
}

AttributedString TextAttachment::attributedStringWithAttachment(
    const std::shared_ptr<TextAttachment>& attachment) {
    TextAttributes attributes;
    attributes.attachment = attachment;
    return AttributedString(Utf16::encode(kAttachmentCharacter), std::move(attributes));
}

}  // namespace platform
