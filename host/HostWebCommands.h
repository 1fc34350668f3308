#pragma once

namespace host {

class HostCommandTable;

// Commands on the web page on screen: fill a field, submit a form, follow a link.
class HostWebCommands {
  public:
    static void addTo(HostCommandTable& table);
};

}  // namespace host
