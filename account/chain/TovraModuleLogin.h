#pragma once

#include <memory>
#include <string>
#include <vector>

#include "account/chain/TovraChainCallbacks.h"
#include "account/core/TovraResponseBlock.h"
#include "account/request/TovraMutableRequest.h"

class LoginConfigMode;

namespace platform {
class ViewController;
}

// The login chain's bottom layer for the requests that show no page: the mobile-number
// pre-retrieval and its redirect, the check whether the number can be had, the trusted-domain
// refresh, device binding and the upload of stored error records; and the outcome rules that
// turn an answer into success or failure.
class TovraModuleLogin {
  public:
    using Json = nlohmann::json;
    using Success = TovraChainCallbacks::Success;
    using Failure = TovraChainCallbacks::Failure;
    static constexpr std::int64_t kRedirect = 30002;
    static constexpr std::size_t kMostRecords = 50;
    static constexpr std::size_t kRecordsKept = 30;
    static constexpr std::size_t kBatch = 3;

    // An error fails with itself; an answer succeeds when its "result" reads 0, else fails with
    // its code (-98760 unreadable) and the answer; neither fails with -899406. On the main loop.
    static void requestResponseProcess(const Json& answer, const std::optional<TovraError>& error,
                                       Success success, Failure failure);
    static constexpr const char* kCanGetMobileCompleted = "TovraSDKCanGetMobileCompleted";

    // The full-screen login (TovraModuleLogin+Pages.cpp): -899424 at once when only the
    // mobile-network login is allowed and cellular data is off; else the chosen page in front,
    // the stored error records sent up, and, when the page ends, its window taken down and its
    // outcome through the outcome rules.
    static void login(const std::shared_ptr<const LoginConfigMode>& config,
                      const std::shared_ptr<platform::ViewController>& controller, Success success,
                      Failure failure);
    // The page for a login mode, token account, token open id and login way (module forms).
    static std::string getHtmlFileName(const std::string& loginMode,
                                       const std::string& tokenAccount,
                                       const std::string& tokenOpenId, const std::string& loginWay);
    // Its path in the downloaded package when that checks out (a package that does not is
    // removed), else in the built-in one.
    static std::string getHtmlFilePath(const std::string& loginMode,
                                       const std::string& tokenAccount,
                                       const std::string& tokenOpenId, const std::string& loginWay);

    // The mini login: the same check, then always "mini_auto_login.html" (downloaded or
    // built-in by the same rule) in a web view made before the window; no error records go up.
    static void MINIAuthorizeLogin(const std::shared_ptr<const LoginConfigMode>& config,
                                   const std::shared_ptr<platform::ViewController>& controller,
                                   Success success, Failure failure);
    // The mini pages' names by the same rule as the full-screen ones.
    static std::string getMiNI_HtmlFileName(const std::string& loginMode,
                                            const std::string& tokenAccount,
                                            const std::string& tokenOpenId,
                                            const std::string& loginWay);
    static std::string getMINI_HtmlFilePath(const std::string& loginMode,
                                            const std::string& tokenAccount,
                                            const std::string& tokenOpenId,
                                            const std::string& loginWay);

    static void preGetMobileAccessCode(const std::string& mode, Success success, Failure failure);
    static void requestNetWithURLStr(const std::string& url, const TovraParams& params,
                                     Success success, Failure failure);
    static void canGetMobile(Success success, Failure failure);
    // Tries the addresses that pass the get-mobile host test in order and reports one outcome:
    // the first success, else -899405 (also for none at all).
    static void followRedirects(std::vector<std::string> urls, Success success, Failure failure);
    static void preGetMobileRedirect(const std::string& url, Success success, Failure failure);
    // Only when the stored list is stale; otherwise neither callback runs.
    static void getDomailList(Success success, Failure failure);
    static void bindUserDevice(const Json& result);
    static void processExceptionUpload();
    static void uploadErrorInfoLog(const std::vector<std::string>& records);
    // The batches of three from the front, the last holding the rest.
    static std::vector<std::vector<std::string>> batches(const std::vector<std::string>& records);

  private:
    static std::string packagePath(const std::string& name);
    static TovraResponseBlock pageEnded(Success success, Failure failure);
    static void handleRetrieval(const Json& answer, const std::optional<TovraError>& error,
                                Success success, Failure failure);
};
