/*
 * Applies an animation's block at once and leaves one delayed run loop task to drop its id and
 * call the completion.
 */
#include "platform/ui/Animator.h"

#include "platform/foundation/RunLoop.h"

namespace platform {

std::uint64_t Animator::run(AnimationRecord record, const Animations& animations,
                            Completion completion) {
    auto& loop = RunLoop::main();
    record.id = nextId_++;
    record.startedAt = loop.now();
    records_.push_back(record);
    if (records_.size() > kRecorded) records_.pop_front();
    ++pending_;
    const std::uint64_t id = record.id;
    running_.insert(id);
    if (animations) {
        // A block may start another animation, so the outer id is put back afterwards.
        const auto outer = animating_;
        animating_ = id;
        animations();
        animating_ = outer;
    }
    std::weak_ptr<const char> alive = alive_;
    // Negative times count as zero: delay -1 with duration 0.3 waits 0.3.
    const double wait = std::max(0.0, record.delay) + std::max(0.0, record.duration);
    loop.postAfter(wait, [this, alive, id, completion = std::move(completion)] {
        if (alive.expired()) return;
        // Comes before the completion, which thus finds this animation no longer running.
        markCompleted(id);
        if (completion) completion(true);
    });
    return id;
}

void Animator::markCompleted(std::uint64_t id) {
    if (pending_ > 0) --pending_;
    running_.erase(id);
    for (auto& record : records_) {
        if (record.id == id) record.completed = true;
    }
}

}  // namespace platform
