#pragma once

namespace platform {

// A bar that shows how far a task has come: its progress, from 0 to 1. Nothing is drawn; the
// value is kept for the page and its tests to read. Main thread only.
class ProgressView {
  public:
    virtual ~ProgressView() = default;

    float progress() const { return progress_; }
    // Values outside 0…1 are pinned to the nearer end, and a value that is not a number to 0.
    virtual void setProgress(float progress);

  private:
    float progress_ = 0;
};

}  // namespace platform
