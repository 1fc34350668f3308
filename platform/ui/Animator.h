#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>

#include "platform/ui/AnimationOptions.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class View;

struct AnimationRecord {
    enum class Kind { Animation, Spring, Transition };

    std::uint64_t id = 0;
    Kind kind = Kind::Animation;
    double duration = 0;
    double delay = 0;
    AnimationOptions options = 0;
    double damping = 0;
    double velocity = 0;
    // The transition's view.
    WeakRef<View> view;
    // On the main run loop's clock.
    double startedAt = 0;
    bool completed = false;
};

// Runs every view animation headlessly: the animations block applies its final values at once,
// and the completion runs on the main run loop once delay + duration have passed (on a later
// turn for a zero duration), with finished = true. Each animation is recorded for tests.
class Animator {
  public:
    using Animations = std::function<void()>;
    using Completion = std::function<void(bool finished)>;

    static constexpr std::size_t kRecorded = 1000;

    std::uint64_t run(AnimationRecord record, const Animations& animations, Completion completion);

    // The latest animations, oldest first.
    const std::deque<AnimationRecord>& records() const { return records_; }
    // Animations whose completion has not run yet.
    std::size_t pendingCount() const { return pending_; }
    // The animation whose animations block is running now; 0 outside every block.
    std::uint64_t animating() const { return animating_; }
    // Whether the animation has started and its completion not run yet.
    bool isRunning(std::uint64_t id) const { return running_.count(id) > 0; }
    void clearRecords() { records_.clear(); }

  private:
    void markCompleted(std::uint64_t id);

    std::deque<AnimationRecord> records_;
    std::size_t pending_ = 0;
    std::set<std::uint64_t> running_;
    std::uint64_t animating_ = 0;
    std::uint64_t nextId_ = 1;
    // Completions queued on the run loop check this to find the animator still there.
    std::shared_ptr<const char> alive_ = std::make_shared<const char>(0);
};

}  // namespace platform
