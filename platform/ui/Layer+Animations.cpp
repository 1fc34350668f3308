/*
 * Files animations under a key with the time they were added, and works out from that time and
 * their duration whether they still run.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Layer.h"

namespace platform {

void Layer::addAnimation(std::shared_ptr<BasicAnimation> animation, const std::string& key) {
    if (!animation) return;
    LayerAnimationRecord record{key, std::move(animation), RunLoop::main().now()};
    // Copied here before the move below; this list keeps every addition, while the map holds the
    // latest for each key.
    addedAnimations_.push_back(record);
    animations_[key] = std::move(record);
}

std::shared_ptr<BasicAnimation> Layer::animationForKey(const std::string& key) const {
    auto found = animations_.find(key);
    if (found == animations_.end()) return nullptr;
    const auto& record = found->second;
    // A finished animation has left the layer.
    if (RunLoop::main().now() >= record.addedAt + record.animation->totalDuration()) return nullptr;
    return record.animation;
}

void Layer::removeAnimationForKey(const std::string& key) {
    animations_.erase(key);
}

}  // namespace platform
