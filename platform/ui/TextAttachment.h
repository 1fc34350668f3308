#pragma once

#include <memory>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Object.h"
#include "platform/ui/Rect.h"

namespace platform {

class Image;

// An image that stands in a text as one attachment character (U+FFFC), with its bounds: the
// origin's y is its offset from the baseline (negative below it) and the size is the room the
// image takes on its line. Zero bounds take the image's own size.
class TextAttachment : public Object {
  public:
    static constexpr char32_t kAttachmentCharacter = 0xFFFC;

    const std::shared_ptr<const Image>& image() const { return image_; }
    void setImage(std::shared_ptr<const Image> image) { image_ = std::move(image); }
    const Rect& bounds() const { return bounds_; }
    void setBounds(const Rect& bounds) { bounds_ = bounds; }
    // The bounds, or the image's size at the baseline when they are zero.
    Rect effectiveBounds() const;

    // A text of the one attachment character carrying it.
    static AttributedString attributedStringWithAttachment(
        const std::shared_ptr<TextAttachment>& attachment);

  private:
    std::shared_ptr<const Image> image_;
    Rect bounds_;
};

}  // namespace platform
