#pragma once

#include <memory>
#include <string>

#include "platform/ui/Object.h"
#include "platform/ui/Point.h"

namespace platform {

enum class MediaTimingFunction { Default = 0, Linear, EaseIn, EaseOut, EaseInEaseOut };

// A layer animation of one key path between two points (a position), kept headlessly: adding it
// to a layer records it there with the layer's clock time; the layer's own value never changes,
// as the platform leaves the model value alone.
class BasicAnimation : public Object {
  public:
    static std::shared_ptr<BasicAnimation> animationWithKeyPath(std::string keyPath);

    const std::string& keyPath() const { return keyPath_; }
    void setKeyPath(std::string keyPath) { keyPath_ = std::move(keyPath); }
    Point fromValue() const { return from_; }
    void setFromValue(Point value) { from_ = value; }
    Point toValue() const { return to_; }
    void setToValue(Point value) { to_ = value; }
    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds; }
    bool autoreverses() const { return autoreverses_; }
    void setAutoreverses(bool reverses) { autoreverses_ = reverses; }
    double repeatCount() const { return repeatCount_; }
    void setRepeatCount(double count) { repeatCount_ = count; }
    MediaTimingFunction timingFunction() const { return timing_; }
    void setTimingFunction(MediaTimingFunction timing) { timing_ = timing; }
    // How long it runs in all: each repeat once, twice when it reverses.
    double totalDuration() const;

  private:
    std::string keyPath_;
    Point from_;
    Point to_;
    double duration_ = 0.25;
    bool autoreverses_ = false;
    double repeatCount_ = 0;
    MediaTimingFunction timing_ = MediaTimingFunction::Default;
};

}  // namespace platform
