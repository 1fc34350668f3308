#pragma once

#include <memory>
#include <string>

#include "app/gateway/OrvHTTPEngine.h"
#include "platform/ui/WeakRef.h"

class TemplateViewController;

// The login password change both password pages make: an empty new password is refused first,
// then a current password other than the one the profile store keeps (exactly, untrimmed); the
// new one is sent as typed with "kib.v2.user.resetpassword", kept in the keychain through the
// profile store once the server took it, and the page goes back 0.8 s later. A sent change runs
// to its end even when the page has left (the server may hold the new password already, and the
// keychain must follow it); only a page still shown tells how it went. Neither password is
// logged.
class KibPasswordChange {
  public:
    static constexpr const char* kEmptyPassword = "新密码不能为空";
    static constexpr const char* kWrongPassword = "原密码错误";
    static constexpr double kPopDelay = 0.8;

    // The running request; null when a check refused the change (its message shown).
    static OrvHTTPEngine::Request start(const std::string& current, const std::string& updated,
                                        platform::WeakRef<TemplateViewController> page);
};
