#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

class Label;

enum class StatusOverlayKind { Busy, Success, Error, Info };

struct StatusOverlayRecord {
    StatusOverlayKind kind = StatusOverlayKind::Busy;
    std::string text;
    // 0 for busy, which stays until dismissed.
    double duration = 0;
    // On the main run loop's clock.
    double shownAt = 0;
};

// The transient status overlay of one window, pinned to its edges over everything else. It
// takes no touches. A new showing replaces the one before (and its pending dismissal); success,
// error and information go away by themselves after their duration on the main run loop.
class StatusOverlayView : public View {
  public:
    explicit StatusOverlayView(const Rect& frame);

    bool isShowing() const { return showing_; }
    // The latest showing (whether or not it still shows); nothing before the first.
    const StatusOverlayRecord* last() const;
    const std::vector<StatusOverlayRecord>& history() const { return history_; }
    const std::shared_ptr<Label>& label() const { return label_; }

    void show(StatusOverlayKind kind, std::string text, double duration);
    void dismiss();

  private:
    std::shared_ptr<Label> label_;
    std::vector<StatusOverlayRecord> history_;
    bool showing_ = false;
    std::uint64_t generation_ = 0;
};

}  // namespace platform
