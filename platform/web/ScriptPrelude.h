#pragma once

#include "platform/web/ScriptEngine.h"

namespace platform {

// The part of a page's script environment written in script: events, timers, the location,
// the document's methods, XMLHttpRequest and console. It is one function expression, called once
// per context with the natives (ScriptDOM) and the global object; what it hands back (the element
// prototype, the document and the entry points native code calls) goes to the context's stash,
// out of the page's reach.
class ScriptPrelude {
  public:
    static const char* source();
    // Pushes the compiled source (eval code that gives the function expression). The first
    // context to ask compiles it and keeps its bytecode; every later one loads that bytecode,
    // which costs a small share of compiling the source again. Throws into the context as
    // compiling does when the source does not compile.
    static void pushCompiled(ScriptEngine::Context* context);
};

}  // namespace platform
