#include "platform/web/ScriptEngineSpare.h"

#include <mutex>

#include "platform/foundation/WorkQueue.h"
#include "platform/web/ScriptDOM.h"

namespace platform {

namespace {

// The budget of a heap's own set-up does not apply (it runs unbounded); the owner sets its own.
constexpr double kNoBudget = 0.0;

std::unique_ptr<ScriptEngine> preparedEngine() {
    auto engine = std::make_unique<ScriptEngine>(kNoBudget, nullptr);
    auto error = engine->protectUnbounded([](ScriptEngine::Context* c) { ScriptDOM::prepare(c); });
    // A heap that failed is left to the main thread's own set-up, which reports why.
    if (error) return nullptr;
    return engine;
}

}  // namespace

struct ScriptEngineSpare::Slot {
    std::mutex mutex;
    std::unique_ptr<ScriptEngine> ready;
    bool making = false;
};

ScriptEngineSpare::ScriptEngineSpare() : slot_(std::make_shared<Slot>()) {}

// What is left of the slot (a ready heap, or one still being made) goes with its last owner:
// the queue's job, or this object's hand-off below.
ScriptEngineSpare::~ScriptEngineSpare() {
    std::unique_ptr<ScriptEngine> left;
    {
        std::lock_guard lock(slot_->mutex);
        left = std::move(slot_->ready);
    }
    discard(std::move(left));
}

void ScriptEngineSpare::prepare() {
    {
        std::lock_guard lock(slot_->mutex);
        if (slot_->ready || slot_->making) return;
        slot_->making = true;
    }
    WorkQueue::global().async([slot = slot_] {
        auto engine = preparedEngine();
        std::lock_guard lock(slot->mutex);
        slot->making = false;
        slot->ready = std::move(engine);
    });
}

std::unique_ptr<ScriptEngine> ScriptEngineSpare::take() {
    std::lock_guard lock(slot_->mutex);
    return std::move(slot_->ready);
}

void ScriptEngineSpare::discard(std::unique_ptr<ScriptEngine> engine) {
    if (!engine) return;
    engine->setOwner(nullptr);
    // Shared, as the queue's work is copyable.
    std::shared_ptr<ScriptEngine> gone(std::move(engine));
    WorkQueue::global().async([gone = std::move(gone)]() mutable { gone.reset(); });
}

}  // namespace platform
