#include "platform/ui/Object.h"

namespace platform {

Object::Object() : token_(std::make_shared<const char>(0)) {}

Object::~Object() = default;

bool Object::isShared() const {
    const std::weak_ptr<const Object> self = weak_from_this();
    const std::weak_ptr<const Object> none;
    // A weak_ptr that was ever assigned has a control block, even once it has expired.
    return self.owner_before(none) || none.owner_before(self);
}

}  // namespace platform
