#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/web/ScriptValue.h"

struct duk_hthread;

namespace platform {

// One heap of the page script engine (Duktape) with its one context. Its memory is capped, and
// every run that native code starts is bounded by a time budget on the real clock: past it the
// engine's execution time-out raises a RangeError that no script can catch for good. All access
// goes through `protect`, so an error the engine raises never crosses into code that does not
// expect it. One thread at a time: the main thread, once a heap prepared elsewhere is handed to it.
class ScriptEngine {
  public:
    using Context = duk_hthread;
    static constexpr std::size_t kMemoryLimit = std::size_t(64) << 20;

    // `owner` is handed back by `ownerOf`, for the natives the owner installs.
    ScriptEngine(double budgetSeconds, void* owner);
    ~ScriptEngine();
    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;

    Context* context() const { return context_; }
    // The owner given at construction; null while the heap is torn down.
    static void* ownerOf(Context* context);
    // A heap prepared before its owner was known is handed over so (and taken back with null
    // before it is let go elsewhere).
    void setOwner(void* owner) { owner_ = owner; }
    void setBudget(double seconds) { budget_ = seconds; }

    // Runs `body` as a protected call within the budget; the error raised, as "Name: message",
    // when it failed. Nested calls share the outermost's budget.
    std::optional<std::string> protect(const std::function<void(Context*)>& body);
    // The same without a budget, for the engine's own set-up: a slow machine must not leave a
    // page without its document.
    std::optional<std::string> protectUnbounded(const std::function<void(Context*)>& body);
    // Whether the last outermost run ran out of time.
    bool timedOut() const { return timedOut_; }

    // Conversions between the engine's values and ScriptValue. A plain object or array reads as
    // its JSON text; a host object (one that carries a class name) as "[object Class]".
    static void push(Context* context, const ScriptValue& value);
    static ScriptValue read(Context* context, int index, bool* hostObject = nullptr);
    // The hidden property (invisible to scripts) that names a host object's class.
    static constexpr const char* kClassKey =
        "\xFF"
        "kibClass";

    // The engine's time-out question, for the heap of `udata`.
    static bool expired(void* udata);

  private:
    struct Allocator;

    Context* context_ = nullptr;
    void* owner_;
    double budget_;
    int depth_ = 0;
    bool timedOut_ = false;
    bool bounded_ = true;
    bool ending_ = false;
    std::chrono::steady_clock::time_point deadline_;
    std::size_t used_ = 0;
};

}  // namespace platform
