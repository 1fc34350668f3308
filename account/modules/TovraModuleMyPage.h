#pragma once

#include <memory>
#include <string>

#include "account/chain/TovraChainCallbacks.h"

namespace platform {
class ViewController;
}

// The signed-in user's own page, the "my page": an access token exchanged for the page's
// cookies, then the page presented over the caller's page until it ends. The exchange alone is
// offered as well. Callbacks on the main loop.
class TovraModuleMyPage {
  public:
    using Success = TovraChainCallbacks::Success;
    using Failure = TovraChainCallbacks::Failure;
    static constexpr std::int64_t kEmptyToken = -899422;

    // -899422 at once, with nothing sent, for an empty token.
    static void openMyPage(const std::string& token,
                           const std::shared_ptr<platform::ViewController>& controller,
                           Success success, Failure failure);
    static void openPage(const nlohmann::json& answer,
                         const std::shared_ptr<platform::ViewController>& controller, int type,
                         Success success, Failure failure);
    static void getMypageCookie(const std::string& token, Success success, Failure failure);
};
