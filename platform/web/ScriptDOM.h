#pragma once

#include "platform/web/ScriptEngine.h"

namespace platform {

class ScriptContext;

// Binds a page's document into its context: the natives the prelude (ScriptPrelude) builds the
// window, the document, its elements, timers and requests on. Elements are reached through the
// context's registry, so a script holding an element the page has dropped holds nothing.
class ScriptDOM {
  public:
    // Runs the prelude, which needs no page, and leaves its entry object in the stash: a heap
    // can be prepared so before its page is known (on any thread, the heap being no one else's).
    static void prepare(ScriptEngine::Context* context);
    // Then, for the page the heap's owner shows, the document's named items on the window.
    static void bind(ScriptContext& page, ScriptEngine::Context* context);
    // The DOM interface name of an element ("HTMLFormElement").
    static const char* interfaceName(const class HTMLElement& element);
};

}  // namespace platform
