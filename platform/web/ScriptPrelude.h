#pragma once

#include <string>

namespace platform {

// The part of a page's script environment written in script: events, timers, the location,
// the document's methods, XMLHttpRequest and console. It is one function expression, called once
// per context with the natives (ScriptDOM) and the global object; what it hands back (the element
// prototype, the document and the entry points native code calls) goes to the context's stash,
// out of the page's reach.
//
// Every page gets a heap of its own, and parsing the prelude was most of a new heap's set-up, so
// the source is compiled once for the process and each heap loads that function's bytecode. The
// engine trusts bytecode blindly; this is the only bytecode any heap is given, made here from
// our own source in this process (page scripts are always compiled from their text).
class ScriptPrelude {
  public:
    static const char* source();
    // The compiled prelude (as the engine's dump of the program's function); empty when the
    // source did not compile.
    static const std::string& bytecode();
};

}  // namespace platform
