/*
 * The reset captures this, so the object must outlive its registered reset.
 */
#include "platform/ui/DeviceAnswer.h"

#include "platform/foundation/SharedInstances.h"

namespace platform {

DeviceAnswer::DeviceAnswer(const std::string& name) {
    SharedInstances::registerReset(name, [this] { value_ = true; });
}

}  // namespace platform
