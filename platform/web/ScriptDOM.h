#pragma once

#include "platform/web/ScriptEngine.h"

namespace platform {

class ScriptContext;

// Binds a page's document into its context: the natives the prelude (ScriptPrelude) builds the
// window, the document, its elements, timers and requests on. Elements are reached through the
// context's registry, so a script holding an element the page has dropped holds nothing.
class ScriptDOM {
  public:
    // Leaves the prelude's entry object in the stash.
    static void install(ScriptContext& page, ScriptEngine::Context* context);
    // The DOM interface name of an element ("HTMLFormElement").
    static const char* interfaceName(const class HTMLElement& element);
};

}  // namespace platform
