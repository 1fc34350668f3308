#include "platform/ui/ImageView.h"

#include "platform/ui/Layer.h"

namespace platform {

ImageView::ImageView() {
    setUserInteractionEnabled(false);
}

ImageView::ImageView(const Rect& frame) : ImageView() {
    setFrame(frame);
}

ImageView::ImageView(std::shared_ptr<const Image> image) : ImageView() {
    if (image) setFrame({{0, 0}, image->size()});
    setImage(std::move(image));
}

void ImageView::setImage(std::shared_ptr<const Image> image) {
    image_ = std::move(image);
    layer().setContents(image_);
    invalidateIntrinsicContentSize();
}

void ImageView::setHighlightedImage(std::shared_ptr<const Image> image) {
    highlightedImage_ = std::move(image);
}

std::shared_ptr<const Image> ImageView::currentImage() const {
    return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

Size ImageView::sizeThatFits(Size) const {
    return image_ ? image_->size() : Size();
}

Size ImageView::intrinsicContentSize() const {
    if (!image_) return {Size::kNoIntrinsicMetric, Size::kNoIntrinsicMetric};
    return image_->size();
}

}  // namespace platform
