#pragma once

namespace host {

class HostCommandTable;

// A finger's commands beyond the tap: held over time, long press, double tap, pan, and the
// swipe that deletes a row.
class HostTouchCommands {
  public:
    static void addTo(HostCommandTable& table);
};

}  // namespace host
