/*
 * Keeps a stack of drawing contexts whose top is the current one. Begin calls push bitmap contexts
 * marked as image contexts, while pushContext() adds a caller's own unmarked. Reading or ending an
 * image needs a marked entry on top, so whatever was pushed above it has to be popped first.
 */
#include "platform/ui/Graphics.h"

#include <vector>

#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Screen.h"

namespace platform {

namespace {

struct Entry {
    std::shared_ptr<GraphicsContext> context;
    bool isImageContext = false;
};

std::vector<Entry>& contextStack() {
    // The vector lives on the heap and a reset just empties it, so the pointer held by the reset
    // callback stays valid.
    static auto* stack = [] {
        auto* made = new std::vector<Entry>();
        SharedInstances::registerReset("Graphics.contexts", [made] { made->clear(); });
        return made;
    }();
    return *stack;
}

}  // namespace

void Graphics::beginImageContext(Size size) {
    beginImageContextWithOptions(size, false, 1);
}

void Graphics::beginImageContextWithOptions(Size size, bool opaque, double scale) {
    // Zero stands for the main screen's scale.
    if (scale == 0) scale = Screen::mainScreen().scale();
    // A size that gives no pixels still takes a place, so that its end pops it and nothing
    // draws into the context below meanwhile.
    contextStack().push_back({GraphicsContext::makeBitmapContext(size, scale, opaque), true});
}

std::shared_ptr<const Image> Graphics::getImageFromCurrentImageContext() {
    const auto& stack = contextStack();
    if (stack.empty() || !stack.back().isImageContext) return nullptr;
    // Leaves the stack as it is, so the image can be taken again before the context ends.
    return stack.back().context ? stack.back().context->makeImage() : nullptr;
}

void Graphics::endImageContext() {
    auto& stack = contextStack();
    if (!stack.empty() && stack.back().isImageContext) stack.pop_back();
}

std::shared_ptr<GraphicsContext> Graphics::getCurrentContext() {
    const auto& stack = contextStack();
    // Null means an empty stack or a top entry that has no bitmap.
    return stack.empty() ? nullptr : stack.back().context;
}

void Graphics::pushContext(std::shared_ptr<GraphicsContext> context) {
    if (context) contextStack().push_back({std::move(context), false});
}

void Graphics::popContext() {
    auto& stack = contextStack();
    if (!stack.empty()) stack.pop_back();
}

}  // namespace platform
