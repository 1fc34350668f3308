/*
 * Runs script code in a Duktape heap under a memory cap and a deadline. The allocator counts what
 * the heap uses, and the heap's udata leads both the allocator and the time-out check back to
 * their ScriptEngine. protect sets the deadline at the outermost call, runs the body through
 * duk_safe_call and turns a raised error into text. push and read carry values between the
 * engine's stack and ScriptValue.
 */
#include "platform/web/ScriptEngine.h"

#include <duktape.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/foundation/Logger.h"

extern "C" int kib_duktape_exec_timeout(void* udata) {
    return platform::ScriptEngine::expired(udata) ? 1 : 0;
}

namespace platform {

namespace {

// Each block carries its size in front, so the heap's total can be kept.
constexpr std::size_t kHeader = alignof(std::max_align_t);

// The engine knows only the address in block; the size lies kHeader bytes before it. A header of
// the largest alignment keeps the engine's part as aligned as malloc's result.
std::size_t& sizeOf(void* block) {
    return *static_cast<std::size_t*>(static_cast<void*>(static_cast<char*>(block) - kHeader));
}

}  // namespace

struct ScriptEngine::Allocator {
    static void* allocate(void* udata, duk_size_t size) {
        auto* engine = static_cast<ScriptEngine*>(udata);
        if (size == 0) return nullptr;
        // Refused before malloc is asked, so used_ changes only for a block that exists. Sizes are
        // counted without their headers.
        if (engine->used_ + size > kMemoryLimit) return nullptr;
        auto* raw = static_cast<char*>(std::malloc(size + kHeader));
        if (!raw) return nullptr;
        engine->used_ += size;
        void* block = raw + kHeader;
        sizeOf(block) = size;
        return block;
    }
    static void release(void* udata, void* block) {
        if (!block) return;
        auto* engine = static_cast<ScriptEngine*>(udata);
        engine->used_ -= sizeOf(block);
        std::free(static_cast<char*>(block) - kHeader);
    }
    static void* reallocate(void* udata, void* block, duk_size_t size) {
        if (!block) return allocate(udata, size);
        if (size == 0) {
            release(udata, block);
            return nullptr;
        }
        auto* engine = static_cast<ScriptEngine*>(udata);
        const std::size_t old = sizeOf(block);
        // Only growth is checked: with 60 MiB used, growing a block from 2 to 5 MiB adds 3 and
        // passes. On refusal the old block stays valid and counted.
        if (size > old && engine->used_ + (size - old) > kMemoryLimit) return nullptr;
        auto* raw =
            static_cast<char*>(std::realloc(static_cast<char*>(block) - kHeader, size + kHeader));
        if (!raw) return nullptr;
        engine->used_ = engine->used_ - old + size;
        void* moved = raw + kHeader;
        sizeOf(moved) = size;
        return moved;
    }
    // Duktape requires its fatal handler not to return, hence the abort.
    [[noreturn]] static void fatal(void*, const char* message) {
        KIB_LOG_ERROR(std::string("script engine failed: ") + (message ? message : ""));
        std::abort();
    }
};

ScriptEngine::ScriptEngine(double budgetSeconds, void* owner)
    : owner_(owner), budget_(budgetSeconds) {
    context_ = duk_create_heap(&Allocator::allocate, &Allocator::reallocate, &Allocator::release,
                               this, &Allocator::fatal);
    if (!context_) Allocator::fatal(this, "no memory for a heap");
}

ScriptEngine::~ScriptEngine() {
    // The teardown runs what finalizers a page left: they find no owner (so the natives that
    // ask for their page raise), and are out of time at once.
    ending_ = true;
    owner_ = nullptr;
    duk_destroy_heap(context_);
}

// Goes through the heap's udata, so a native needs only the context it is called with.
void* ScriptEngine::ownerOf(Context* context) {
    duk_memory_functions functions;
    duk_get_memory_functions(context, &functions);
    return static_cast<ScriptEngine*>(functions.udata)->owner_;
}

bool ScriptEngine::expired(void* udata) {
    auto* engine = static_cast<ScriptEngine*>(udata);
    // Asked first, since no protect call need be open during teardown and the depth test would
    // then answer no.
    if (engine->ending_) return true;
    if (engine->depth_ == 0 || !engine->bounded_) return false;
    // Once set, the flag holds until the next outermost protect, so a script that catches the
    // error is stopped at the next check too.
    if (!engine->timedOut_ && std::chrono::steady_clock::now() > engine->deadline_)
        engine->timedOut_ = true;
    return engine->timedOut_;
}

std::optional<std::string> ScriptEngine::protectUnbounded(
    const std::function<void(Context*)>& body) {
    const bool outer = bounded_;
    // The clock is not paused: when nested in a bounded run, the time spent here still counts
    // against the outer deadline.
    bounded_ = false;
    auto error = protect(body);
    bounded_ = outer;
    return error;
}

std::optional<std::string> ScriptEngine::protect(const std::function<void(Context*)>& body) {
    if (depth_++ == 0) {
        timedOut_ = false;
        deadline_ = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(budget_));
    }
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } leave{depth_};
    const duk_idx_t top = duk_get_top(context_);
    const auto trampoline = [](duk_context* ctx, void* udata) -> duk_ret_t {
        (*static_cast<const std::function<void(Context*)>*>(udata))(ctx);
        return 0;
    };
    // One result is asked for: undefined after success, the error value after failure. Either is
    // dropped by restoring the old stack top below.
    const duk_int_t rc = duk_safe_call(context_, trampoline,
                                       const_cast<std::function<void(Context*)>*>(&body), 0, 1);
    std::optional<std::string> error;
    if (rc != DUK_EXEC_SUCCESS) error = std::string(duk_safe_to_string(context_, -1));
    duk_set_top(context_, top);
    return error;
}

void ScriptEngine::push(Context* ctx, const ScriptValue& value) {
    switch (value.kind()) {
        case ScriptValue::Kind::Undefined:
            duk_push_undefined(ctx);
            return;
        case ScriptValue::Kind::Null:
            duk_push_null(ctx);
            return;
        case ScriptValue::Kind::Boolean:
            duk_push_boolean(ctx, value.booleanValue());
            return;
        case ScriptValue::Kind::Number:
            duk_push_number(ctx, value.numberValue());
            return;
        case ScriptValue::Kind::String:
            duk_push_lstring(ctx, value.text().data(), value.text().size());
            return;
        default:
            break;
    }
    // An object given as JSON text arrives as that object; any other text as a string.
    duk_push_lstring(ctx, value.text().data(), value.text().size());
    const auto decode = [](duk_context* c, void*) -> duk_ret_t {
        duk_json_decode(c, -1);
        return 1;
    };
    // The call consumes the text even when decoding fails, so its error is replaced by a fresh
    // copy; `[object Window]` is not JSON and ends up as a string.
    if (duk_safe_call(ctx, decode, nullptr, 1, 1) != DUK_EXEC_SUCCESS) {
        duk_pop(ctx);
        duk_push_lstring(ctx, value.text().data(), value.text().size());
    }
}

ScriptValue ScriptEngine::read(Context* ctx, int index, bool* hostObject) {
    if (hostObject) *hostObject = false;
    // A negative index would point elsewhere once the calls below push more values.
    const duk_idx_t at = duk_normalize_index(ctx, index);
    switch (duk_get_type(ctx, at)) {
        case DUK_TYPE_NULL:
            return ScriptValue::null();
        case DUK_TYPE_BOOLEAN:
            return ScriptValue::boolean(duk_get_boolean(ctx, at));
        case DUK_TYPE_NUMBER:
            return ScriptValue::number(duk_get_number(ctx, at));
        case DUK_TYPE_STRING: {
            duk_size_t length = 0;
            const char* text = duk_get_lstring(ctx, at, &length);
            return ScriptValue::string(std::string(text, length));
        }
        case DUK_TYPE_OBJECT:
            break;
        // Undefined, and kinds with no counterpart here such as buffers, give a default
        // ScriptValue.
        default:
            return {};
    }
    if (duk_is_function(ctx, at)) {
        duk_get_prop_string(ctx, at, "name");
        std::string name = duk_is_string(ctx, -1) ? duk_get_string(ctx, -1) : "";
        duk_pop(ctx);
        if (hostObject) *hostObject = true;
        return ScriptValue::function(std::move(name));
    }
    if (duk_get_prop_string(ctx, at, kClassKey)) {
        std::string name = duk_safe_to_string(ctx, -1);
        duk_pop(ctx);
        if (hostObject) *hostObject = true;
        return ScriptValue::object("[object " + name + "]");
    }
    duk_pop(ctx);
    // Encoding replaces its operand, so a copy is encoded and the caller's value stays as it was.
    duk_dup(ctx, at);
    const auto encode = [](duk_context* c, void*) -> duk_ret_t {
        duk_json_encode(c, -1);
        return 1;
    };
    // Kept when encoding raises, as for a cyclic object, or gives no string.
    std::string text = "[object Object]";
    if (duk_safe_call(ctx, encode, nullptr, 1, 1) == DUK_EXEC_SUCCESS && duk_is_string(ctx, -1))
        text = duk_get_string(ctx, -1);
    duk_pop(ctx);
    return ScriptValue::object(std::move(text));
}

}  // namespace platform
