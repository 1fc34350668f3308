#pragma once

#include <memory>
#include <string>

#include "account/core/TovraResponseBlock.h"
#include "account/request/TovraMutableRequest.h"

namespace platform {
class ViewController;
}

// The QR pre-login page on its signed request, and the module's request dispatch without the
// "guid" header.
class TovraWebViewRequestManager {
  public:
    static constexpr const char* kQrPreLoginPath = "/api/logbox/oauth2/qrCodePreLogin.do";

    // The QR page with the block and the encrypted POST of "uuid" and "accessToken", presented
    // animated in a navigation controller over the controller (-899423 at once without one).
    static void loadUrlStr(const std::string& uuid, const std::string& token,
                           const std::shared_ptr<platform::ViewController>& controller,
                           TovraResponseBlock block);
    // Without network the callback runs at once with "connection_error" -899401 and false comes
    // back; otherwise the request starts.
    static bool requestWithBaseURL(const std::string& url, const TovraParams& params,
                                   const std::string& method, bool encrypt, const std::string& tag,
                                   TovraResponseBlock block);
};
