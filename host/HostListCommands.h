#pragma once

namespace host {

class HostCommandTable;

// Commands on the list on screen: scroll it, select a row of it.
class HostListCommands {
  public:
    static void addTo(HostCommandTable& table);
};

}  // namespace host
