#pragma once

namespace host {

class HostCommandTable;

// Commands on the phone's controls and its surroundings: the delete key, the date picker, a
// switch, the network, and which other apps are installed.
class HostDeviceCommands {
  public:
    static void addTo(HostCommandTable& table);
};

}  // namespace host
