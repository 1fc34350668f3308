#pragma once

namespace host {

class HostCommandTable;

// Commands on the system's image picker: the person's pick of a picture file, or a cancel.
class HostMediaCommands {
  public:
    static void addTo(HostCommandTable& table);
};

}  // namespace host
