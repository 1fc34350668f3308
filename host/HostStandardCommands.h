#pragma once

namespace host {

class HostCommandTable;

// The commands every session has: acting on the screen as a person does, the application's
// state, the embedded demo, time, and the session itself.
class HostStandardCommands {
  public:
    static void addTo(HostCommandTable& table);
    // Longest wait one command may ask for, in seconds.
    static constexpr double kLongestWait = 3600;
};

}  // namespace host
