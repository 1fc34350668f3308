#pragma once

#include <atomic>
#include <memory>

namespace platform {

// Where the run loop takes its time from: the wall clock in the host, a clock that tests move by
// hand, so that delays of hours are checked without sleeping.
class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 00:00:00 UTC.
    virtual double now() const = 0;
    virtual bool isVirtual() const = 0;
};

class RealClock final : public Clock {
  public:
    double now() const override;
    bool isVirtual() const override { return false; }
};

class VirtualClock final : public Clock {
  public:
    explicit VirtualClock(double start = 1.7e9) : now_(start) {}
    double now() const override { return now_.load(); }
    bool isVirtual() const override { return true; }
    void set(double seconds) { now_.store(seconds); }
    void advance(double seconds) { now_.store(now_.load() + seconds); }

  private:
    std::atomic<double> now_;
};

}  // namespace platform
