#pragma once

namespace host {

class HostCommandTable;

// "tovra OPERATION [ARGUMENTS]": one public operation of the account module, called as a host
// app would, with the visible page as controller; its callback is printed on the screen that
// follows it ("[tovra] mypage: failure -7001 …", or a success's key names). A TOKEN of "@NAME"
// is a fresh access token the embedded demo issues for that demo account.
class HostTovraCommands {
  public:
    static void addTo(HostCommandTable& table);
};

}  // namespace host
