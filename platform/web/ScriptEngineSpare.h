#pragma once

#include <memory>

#include "platform/web/ScriptEngine.h"

namespace platform {

// One page heap made ahead on the shared work queue, its prelude already run (ScriptDOM::prepare),
// so that showing a page binds its document to a ready heap instead of building one on the main
// thread. Heaps let go of go back to the queue to be torn down. A spare whose owner is gone is
// torn down on the queue as well. Main thread only.
class ScriptEngineSpare {
  public:
    ScriptEngineSpare();
    ~ScriptEngineSpare();
    ScriptEngineSpare(const ScriptEngineSpare&) = delete;
    ScriptEngineSpare& operator=(const ScriptEngineSpare&) = delete;

    // Starts making a spare unless one is ready or being made.
    void prepare();
    // The ready spare, owned by no one yet (null while none is ready).
    std::unique_ptr<ScriptEngine> take();
    // Tears the heap down off the main thread; its owner is forgotten first.
    static void discard(std::unique_ptr<ScriptEngine> engine);

  private:
    struct Slot;
    std::shared_ptr<Slot> slot_;
};

}  // namespace platform
