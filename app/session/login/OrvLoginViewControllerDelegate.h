#pragma once

#include <optional>
#include <string>

class OrvLoginViewController;

// Told when the sign-on page arrives at the gateway session address with a user id and a session
// key; the password is the one read from the form (none for an account-module login).
class OrvLoginViewControllerDelegate {
  public:
    virtual ~OrvLoginViewControllerDelegate() = default;
    virtual void loginViewController(OrvLoginViewController& page, const std::string& userId,
                                     const std::string& userName,
                                     const std::optional<std::string>& password) {}
};
