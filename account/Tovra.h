#pragma once

#include <memory>
#include <string>

#include "account/TovraLoginService.h"

// The account module's public face: its set-up with the app's client key, secret and name, and
// the login through the operator's account service.
class Tovra {
  public:
    // The code of a login the module cannot start.
    static constexpr std::int64_t kCannotStartLogin = -899420;

    // Keeps the three values for the module's requests. No result, no failure.
    static void initWithSelfKey(const std::string& selfKey, const std::string& appSecret,
                                const std::string& appName);
    // Runs the login pages (in a window of their own without a presenting page) and calls
    // exactly one callback on the main run loop; without a way to log in, the failure with
    // kCannotStartLogin at once.
    static void login(const std::shared_ptr<LoginConfigMode>& config,
                      const std::shared_ptr<platform::ViewController>& controller,
                      TovraLoginService::Success success, TovraLoginService::Failure failure);

    // The module's form of a caller's configuration (the caller's object is left alone): the
    // partner-login bits as keys joined with "|", the login way as digit codes ("zm|dm" gives
    // "1|2"), the login mode as letter codes ("1" gives "dm"). Nothing for nothing.
    static std::shared_ptr<LoginConfigMode> convertConfigMode(
        const std::shared_ptr<const LoginConfigMode>& config);

    // The set-up values (empty before initWithSelfKey).
    static const std::string& selfKey();
    static const std::string& appName();
    static bool hasAppSecret();
    // What runs the login pages; none until the module's pages or a test put one in.
    // SharedInstances::resetAll() takes it out again.
    static void setLoginService(std::shared_ptr<TovraLoginService> service);
};
