#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform {

// A view showing an image (readable back; nothing is drawn). Its natural size is the image's.
// It takes no touches unless told to.
class ImageView : public View {
  public:
    ImageView();
    explicit ImageView(const Rect& frame);
    explicit ImageView(std::shared_ptr<const Image> image);

    const std::shared_ptr<const Image>& image() const { return image_; }
    virtual void setImage(std::shared_ptr<const Image> image);
    const std::shared_ptr<const Image>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<const Image> image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    // What shows now: the highlighted image while highlighted and one is set.
    std::shared_ptr<const Image> currentImage() const;

    const std::vector<std::shared_ptr<const Image>>& animationImages() const { return frames_; }
    void setAnimationImages(std::vector<std::shared_ptr<const Image>> frames) {
        frames_ = std::move(frames);
    }
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    void startAnimating() { animating_ = !frames_.empty(); }
    void stopAnimating() { animating_ = false; }
    bool isAnimating() const { return animating_; }

    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;

  private:
    std::shared_ptr<const Image> image_;
    std::shared_ptr<const Image> highlightedImage_;
    bool highlighted_ = false;
    std::vector<std::shared_ptr<const Image>> frames_;
    double animationDuration_ = 0;
    bool animating_ = false;
};

}  // namespace platform
