/*
 * Brackets the web view request with two exchangeTSMethodIMP calls, false before the load and true
 * as the first step of its answer. Either callback therefore runs after the second call, and code
 * added to the answer must keep that order.
 */
#include "account/modules/TovraModuleQRLogin.h"

#include "account/core/TovraUtil.h"
#include "account/request/TovraWebViewRequestManager.h"

void TovraModuleQRLogin::loadUrlStr(const std::string& uuid, const std::string& token,
                                    const std::shared_ptr<platform::ViewController>& controller,
                                    TovraChainCallbacks::Success success,
                                    TovraChainCallbacks::Failure failure) {
    TovraUtil::exchangeTSMethodIMP(false);
    TovraWebViewRequestManager::loadUrlStr(
        uuid, token, controller,
        [success, failure](const nlohmann::json& result, const std::string&, const nlohmann::json&,
                           const std::optional<TovraError>& error, const std::string&) {
            // Comes before the error test, so a failed flow makes this call too.
            TovraUtil::exchangeTSMethodIMP(true);
            if (error) return failure(*error);
            success(result);
        });
}
