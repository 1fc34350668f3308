#pragma once

#include <string>

// A page that shows itself by the user's role in a class and may learn that role after it was
// made: the class drawer makes its sign-in and broadcast pages at once and tells them the role
// when the class record arrives.
class KibUserRoleReceiver {
  public:
    virtual ~KibUserRoleReceiver() = default;
    // The role code as the class record writes it ("01" head teacher … "06"); empty for none.
    virtual void setUserRole(const std::string& role) = 0;
};
