/*
 * Sends a request through the request manager with a callback that first settles success or
 * failure by the login chain's outcome rules and then reports the answer to the response log.
 */
#include "account/chain/TovraModuleGetJsonDate.h"

#include "account/chain/TovraResponseLog.h"
#include "account/request/TovraRequestManager.h"

void TovraModuleGetJsonDate::requestWithBaseURL(const std::string& url, const TovraParams& params,
                                                const std::string& method, Success success,
                                                Failure failure) {
    TovraRequestManager::requestWithBaseURL(
        url, params, method, true, "requestWithBaseURL",
        TovraResponseLog::outcomeThenLog(std::move(success), std::move(failure)));
}
