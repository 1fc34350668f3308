/*
 * Keeps a tree of layers whose geometry, hidden flag, opacity, background and transform live
 * either in the layer's own fields or in a view. While view_ is set, those accessors read and
 * write the view and leave the fields untouched. Parents own their sublayers through shared_ptr
 * and children point back with a raw superlayer_, so inserting and removing must keep both sides
 * in step.
 */
#include "platform/ui/Layer.h"

#include <algorithm>

#include "platform/ui/View.h"

namespace platform {

Layer::~Layer() {
    // A sublayer held elsewhere can outlive this layer, and its raw back pointer would then
    // dangle.
    for (auto& sub : sublayers_) sub->superlayer_ = nullptr;
}

Rect Layer::frame() const {
    return view_ ? view_->frame() : frame_;
}

void Layer::setFrame(const Rect& frame) {
    if (view_) {
        view_->setFrame(frame);
    } else {
        frame_ = frame;
    }
}

Rect Layer::bounds() const {
    // Without a view no bounds origin is stored, so it reads as zero.
    return view_ ? view_->bounds() : Rect({0, 0}, frame_.size);
}

void Layer::setBounds(const Rect& bounds) {
    if (view_) {
        view_->setBounds(bounds);
    } else {
        // Resizes about the centre and ignores the origin of the bounds: a frame at (10, 10) of
        // 100 by 50 has its centre at (60, 35), so bounds of 40 by 20 give a frame at (40, 25).
        const Point center = frame_.center();
        frame_ = {center.x - bounds.size.width / 2, center.y - bounds.size.height / 2,
                  bounds.size.width, bounds.size.height};
    }
}

void Layer::setPosition(Point position) {
    if (view_) {
        view_->setCenter(position);
    } else {
        frame_.origin = {position.x - frame_.size.width / 2, position.y - frame_.size.height / 2};
    }
}

bool Layer::isHidden() const {
    return view_ ? view_->isHidden() : hidden_;
}

void Layer::setHidden(bool hidden) {
    if (view_) {
        view_->setHidden(hidden);
    } else {
        hidden_ = hidden;
    }
}

double Layer::opacity() const {
    return view_ ? view_->alpha() : opacity_;
}

void Layer::setOpacity(double opacity) {
    if (view_) {
        view_->setAlpha(opacity);
    } else {
        opacity_ = opacity;
    }
}

std::optional<Color> Layer::backgroundColor() const {
    return view_ ? view_->backgroundColor() : backgroundColor_;
}

void Layer::setBackgroundColor(std::optional<Color> color) {
    if (view_) {
        view_->setBackgroundColor(color);
    } else {
        backgroundColor_ = color;
    }
}

AffineTransform Layer::affineTransform() const {
    return view_ ? view_->transform() : transform_;
}

void Layer::setAffineTransform(const AffineTransform& transform) {
    if (view_) {
        view_->setTransform(transform);
    } else {
        transform_ = transform;
    }
}

void Layer::setValue(const std::string& key, std::string value) {
    values_[key] = std::move(value);
}

// An absent key gives nullopt, which keeps it apart from a stored empty string.
std::optional<std::string> Layer::valueForKey(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void Layer::addSublayer(std::shared_ptr<Layer> layer) {
    insertSublayer(std::move(layer), sublayers_.size());
}

void Layer::insertSublayer(std::shared_ptr<Layer> layer, std::size_t index) {
    if (!layer || layer.get() == this) return;
    std::shared_ptr<Layer> keep = layer;
    if (layer->superlayer_ == this) {
        auto it = std::find(sublayers_.begin(), sublayers_.end(), layer);
        const std::size_t old = static_cast<std::size_t>(it - sublayers_.begin());
        sublayers_.erase(it);
        // Erasing moves the later layers down by one. Moving A to index 2 in [A, B, C] leaves [B,
        // C] and index 1, so A still lands just before C.
        if (old < index) --index;
    } else {
        layer->removeFromSuperlayer();
    }
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->superlayer_ = this;
}

void Layer::insertSublayer_below(std::shared_ptr<Layer> layer, const Layer* sibling) {
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(),
                           [&](const auto& l) { return l.get() == sibling; });
    // An unknown sibling puts the layer at the very back here, and at the very front in
    // insertSublayer_above.
    insertSublayer(std::move(layer),
                   it == sublayers_.end() ? 0 : static_cast<std::size_t>(it - sublayers_.begin()));
}

void Layer::insertSublayer_above(std::shared_ptr<Layer> layer, const Layer* sibling) {
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(),
                           [&](const auto& l) { return l.get() == sibling; });
    insertSublayer(std::move(layer), it == sublayers_.end()
                                         ? sublayers_.size()
                                         : static_cast<std::size_t>(it - sublayers_.begin()) + 1);
}

// When the parent held the last reference, this layer is destroyed on return, so a caller that
// goes on using it must hold its own.
void Layer::removeFromSuperlayer() {
    Layer* parent = superlayer_;
    if (!parent) return;
    superlayer_ = nullptr;
    auto& list = parent->sublayers_;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& l) { return l.get() == this; });
    if (it == list.end()) return;
    // The parent's reference may be the last one: drop it only after the list is consistent.
    std::shared_ptr<Layer> last = std::move(*it);
    list.erase(it);
}

void Layer::detachFromOwner() {
    // From here on the accessors use the layer's own fields; the view's last values are not copied
    // into them.
    view_ = nullptr;
}

}  // namespace platform
