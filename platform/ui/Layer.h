#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AffineTransform.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Color.h"
#include "platform/ui/Object.h"
#include "platform/ui/Rect.h"

namespace platform {

class BasicAnimation;
class Image;
class View;

// An animation added to a layer, with the main run loop's time it was added at.
struct LayerAnimationRecord {
    std::string key;
    std::shared_ptr<BasicAnimation> animation;
    double addedAt = 0;
};

// A layer, kept headless: every property is stored and readable. A view's own layer stands for
// the view: its frame, bounds, hidden flag, opacity, background colour and transform are the
// view's. Its sublayers are only the layers added to it, not the layers of the view's subviews.
class Layer : public Object {
  public:
    Layer() = default;
    ~Layer() override;

    Rect frame() const;
    void setFrame(const Rect& frame);
    Rect bounds() const;
    void setBounds(const Rect& bounds);
    Point position() const { return frame().center(); }
    void setPosition(Point position);
    bool isHidden() const;
    void setHidden(bool hidden);
    double opacity() const;
    void setOpacity(double opacity);
    std::optional<Color> backgroundColor() const;
    void setBackgroundColor(std::optional<Color> color);
    AffineTransform affineTransform() const;
    void setAffineTransform(const AffineTransform& transform);

    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks) { masksToBounds_ = masks; }
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius) { cornerRadius_ = radius; }
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width) { borderWidth_ = width; }
    std::optional<Color> borderColor() const { return borderColor_; }
    void setBorderColor(std::optional<Color> color) { borderColor_ = color; }

    std::optional<Color> shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<Color> color) { shadowColor_ = color; }
    double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double opacity) { shadowOpacity_ = opacity; }
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size offset) { shadowOffset_ = offset; }
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double radius) { shadowRadius_ = radius; }
    const std::optional<BezierPath>& shadowPath() const { return shadowPath_; }
    void setShadowPath(std::optional<BezierPath> path) { shadowPath_ = std::move(path); }

    const std::shared_ptr<Layer>& mask() const { return mask_; }
    void setMask(std::shared_ptr<Layer> mask) { mask_ = std::move(mask); }
    const std::shared_ptr<const Image>& contents() const { return contents_; }
    void setContents(std::shared_ptr<const Image> image) { contents_ = std::move(image); }
    double zPosition() const { return zPosition_; }
    void setZPosition(double z) { zPosition_ = z; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Key-value marks a part puts on a layer to find it again.
    void setValue(const std::string& key, std::string value);
    std::optional<std::string> valueForKey(const std::string& key) const;

    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
    Layer* superlayer() const { return superlayer_; }
    void addSublayer(std::shared_ptr<Layer> layer);
    // An index past the end appends.
    void insertSublayer(std::shared_ptr<Layer> layer, std::size_t index);
    void insertSublayer_below(std::shared_ptr<Layer> layer, const Layer* sibling);
    void insertSublayer_above(std::shared_ptr<Layer> layer, const Layer* sibling);
    void removeFromSuperlayer();

    // Layer animations: the one under a key is replaced by the next added under it; it is done
    // once its total duration has passed on the main run loop's clock. Every one added stays in
    // the record, oldest first.
    void addAnimation(std::shared_ptr<BasicAnimation> animation, const std::string& key);
    std::shared_ptr<BasicAnimation> animationForKey(const std::string& key) const;
    void removeAnimationForKey(const std::string& key);
    const std::vector<LayerAnimationRecord>& addedAnimations() const { return addedAnimations_; }

    // The view this layer stands for, or null.
    View* owningView() const { return view_; }

  private:
    friend class View;
    void detachFromOwner();

    View* view_ = nullptr;
    Rect frame_;
    bool hidden_ = false;
    double opacity_ = 1;
    std::optional<Color> backgroundColor_;
    AffineTransform transform_;
    bool masksToBounds_ = false;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    std::optional<Color> borderColor_ = Color::blackColor();
    std::optional<Color> shadowColor_ = Color::blackColor();
    double shadowOpacity_ = 0;
    Size shadowOffset_{0, -3};
    double shadowRadius_ = 3;
    std::optional<BezierPath> shadowPath_;
    std::shared_ptr<Layer> mask_;
    std::shared_ptr<const Image> contents_;
    double zPosition_ = 0;
    std::string name_;
    std::map<std::string, std::string> values_;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    Layer* superlayer_ = nullptr;
    std::vector<LayerAnimationRecord> addedAnimations_;
    std::map<std::string, LayerAnimationRecord> animations_;
};

}  // namespace platform
