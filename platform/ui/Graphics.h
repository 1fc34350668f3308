#pragma once

#include <memory>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"

namespace platform {

// The current graphics context, as the platform keeps it: a stack on the main thread. An image
// context is begun and ended in pairs; a view's display pass pushes its own context around
// drawRect. SharedInstances::resetAll() empties the stack.
class Graphics {
  public:
    // Scale 1, not opaque.
    static void beginImageContext(Size size);
    // Scale 0 means the main screen's. An empty or too large size leaves no current context
    // until its end.
    static void beginImageContextWithOptions(Size size, bool opaque, double scale);
    // The image context's pixels so far; null when the current context is not an image context.
    static std::shared_ptr<const Image> getImageFromCurrentImageContext();
    // Pops the current image context; does nothing when the top is not one.
    static void endImageContext();

    static std::shared_ptr<GraphicsContext> getCurrentContext();
    static void pushContext(std::shared_ptr<GraphicsContext> context);
    static void popContext();
};

}  // namespace platform
