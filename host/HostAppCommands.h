#pragma once

namespace host {

class HostCommandTable;

// Commands on the app as a whole: sign the user out, start the app again.
class HostAppCommands {
  public:
    static void addTo(HostCommandTable& table);
};

}  // namespace host
