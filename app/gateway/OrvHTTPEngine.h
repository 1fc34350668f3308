#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/gateway/OrvHTTPRequest.h"
#include "app/gateway/OrvUserDefault.h"
#include "app/gateway/model/OrvData.h"
#include "app/gateway/model/OrvDataBody.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"

namespace platform::net {
class HTTPClient;
}
namespace platform {
class ProgressView;
}
class OrvUpgradeResult;

// The gateway client: every call to the service gateway is signed, posted and answered here,
// and the resource proxy's images, downloads and uploads go through it too. It keeps copies of
// the session store's user id and key, follows them as they change, and renews the key when it
// is due, after the gateway refused it and when the app returns to the foreground.
//
// Every handler runs on the main run loop; a cancelled request calls nothing. The app key and
// the session key are secrets: nothing here writes them to a log line.
class OrvHTTPEngine : public std::enable_shared_from_this<OrvHTTPEngine>,
                      public platform::AlertViewDelegate {
  public:
    using Request = std::shared_ptr<OrvHTTPRequest>;
    // The reply is the answer parsed as JSON when it parses, else its text (null when the
    // answer is no text either).
    using PlainCompletionBlock = std::function<void(const Request&, const nlohmann::json& reply)>;
    using RequestCompletionBlock =
        std::function<void(const Request&, const std::shared_ptr<OrvData>&)>;
    // The body is null when the answer had none.
    using CookedCompletionBlock =
        std::function<void(const Request&, const std::shared_ptr<OrvDataBody>&)>;
    using TextCompletionBlock = std::function<void(const Request&, const std::string&)>;
    // The first file record of the upload answer; nothing when it lists none.
    using UploadCompletionBlock =
        std::function<void(const Request&, const std::optional<nlohmann::json>& fileRecord)>;
    using ErrorBlock = std::function<void(const Request&, const OrvRequestError&)>;
    using UpgradeCompletionBlock =
        std::function<void(const Request&, const std::shared_ptr<OrvUpgradeResult>&)>;
    using ProgressViewPtr = std::shared_ptr<platform::ProgressView>;
    using Text = std::optional<std::string>;

    static constexpr std::int64_t kSuccessCode = 10000;
    static constexpr std::int64_t kNetworkErrorCode = -123456;
    static constexpr const char* kNetworkErrorMessage = "网络连接不可用，请稍后重试";
    static constexpr const char* kDefaultSnapshot = "snapshot";
    // How long an image address stays good: eight days, in milliseconds.
    static constexpr long long kImageLifetimeMillis = 691200000;

    // Made and set up on first use; platform::SharedInstances::resetAll() drops it.
    static std::shared_ptr<OrvHTTPEngine> sharedEngine();

    OrvHTTPEngine();
    ~OrvHTTPEngine();
    OrvHTTPEngine(const OrvHTTPEngine&) = delete;
    OrvHTTPEngine& operator=(const OrvHTTPEngine&) = delete;

    // Takes the store's values, makes the HTTP client and starts following the store and the
    // app's return to the foreground. Once, right after construction.
    void initEngine();

    // An absent snapshot is kept as kDefaultSnapshot.
    void setAppKey(std::string appKey, std::string appId, std::string gatewayUrl,
                   std::optional<std::string> snapshot);

    // --- Session key (OrvHTTPEngine+SessionKey.cpp)
    // Keeps a key of the gateway's form (OrvUserDefault::isSessionKeyForm) and saves it in the
    // session store; an empty one changes nothing, any other text is logged (not itself) and
    // changes nothing either.
    void setSessionKey(const std::string& sessionKey);
    // A fetch with no callbacks; none while an earlier one is still in flight. The calls the
    // gateway refused wait for it and are sent once more when it ends.
    void updateSessionKey();
    // Fetches a new key for the current user and stores it; the completion gets "success".
    // Nothing (no request, no callback) while no user id is known. When no token can be made
    // (an unusable app key) no request is made either, and the error callback gets
    // kNetworkErrorCode on the next turn of the main loop, with no request.
    Request getSessionKeyWithCompletionBlock(TextCompletionBlock completion, ErrorBlock error);
    void applicationWillEnterForeground();
    // The renewal token at a moment (seconds since 1970): the lower-case hexadecimal DES-ECB
    // cipher of its whole milliseconds under the app key; nothing when the key is unusable.
    std::optional<std::string> sessionTokenAt(double secondsSince1970) const;

    // --- Plain and gateway calls (OrvHTTPEngine.cpp)
    // A whole address with optional parameters; errors carry the transfer's own code and text.
    Request requestWithUrl(const std::string& url,
                           const std::optional<platform::net::HTTPParameters>& params,
                           const std::string& method, PlainCompletionBlock completion,
                           ErrorBlock error);
    // One file sent with a plain call: its bytes under a form field, with its name and type.
    struct FilePart {
        std::string data;
        std::string fieldName;
        std::string fileName;
        std::string contentType = "application/octet-stream";
    };
    // The plain call as a multipart form: the parameters as its text fields, then the file.
    Request requestWithUrl(const std::string& url, const platform::net::HTTPParameters& params,
                           FilePart file, PlainCompletionBlock completion, ErrorBlock error);
    // The signed address of a call: gateway, key, app id, target, service, snapshot and sign.
    std::string requestUrlWithDestinationTarget(const std::string& target,
                                                const std::string& service,
                                                const nlohmann::json& payload);
    // Posts the payload's compact JSON text (the very bytes the sign covers) and hands over the
    // envelope. A call refused with HTTP 401 or 403 waits for a key renewal (one for every call
    // refused meanwhile) and is then signed with the new key and sent once more; the caller hears
    // that answer. A failed renewal, a second refusal and any other failure give
    // kNetworkErrorCode with kNetworkErrorMessage. The returned request stays the caller's
    // handle: cancelling it also stops the call sent again, and a call cancelled while it waits
    // is not sent again. Either way the caller's callbacks get that request.
    Request requestWithDestinationTarget(const std::string& target, const std::string& service,
                                         const nlohmann::json& payload,
                                         RequestCompletionBlock completion, ErrorBlock error);
    // The same call, told apart by the envelope's "message_code": kSuccessCode hands over the
    // body, any other code becomes an error with the header's "description".
    Request requestWithDestinationTarget_cooked(const std::string& target,
                                                const std::string& service,
                                                const nlohmann::json& payload,
                                                CookedCompletionBlock completion, ErrorBlock error);

    // --- Resource proxy (OrvHTTPEngine+Resource.cpp)
    // The signed image address at a resolution ("300x225"); the domain defaults to the setting
    // "resource.domain". Nothing when no token can be made (no domain).
    std::optional<std::string> imageUrlWithResourceId(const std::string& resourceId,
                                                      const std::string& resolution,
                                                      const std::string& baseUrl,
                                                      const Text& domain);
    // The image address at the resolution bucket of a display size; nothing for a negative
    // (or not-a-number) size.
    std::optional<std::string> imageUrlWithResourceId(const std::string& resourceId, double width,
                                                      double height, const std::string& baseUrl,
                                                      const Text& domain);
    // The resolution bucket of a display size, such as "300x225"; nothing for a negative size.
    static std::optional<std::string> resolutionBucket(double width, double height);
    // Streams the answer into a temporary file renamed over the path once complete: the path
    // holds either what it held before or the whole new file. The progress view is held weakly.
    Request downloadFileFromUrl(const std::string& url, const std::string& path,
                                const ProgressViewPtr& progressView,
                                PlainCompletionBlock completion, ErrorBlock error);
    // A multipart post with the text fields "app_id", "domain", "creator" and "resource_type"
    // (absent ones still sent, empty) and the file as "myfile". Kept and sent again when the
    // network returns.
    Request uploadFileToUrl(const std::string& url, std::string data, const std::string& fileName,
                            const Text& resourceType, const ProgressViewPtr& progressView,
                            const Text& appId, const Text& domain, const Text& userId,
                            UploadCompletionBlock completion, ErrorBlock error);
    // With this client's app id, the default resource domain and the current user id.
    Request uploadFileToUrl(const std::string& url, std::string data, const std::string& fileName,
                            const ProgressViewPtr& progressView, const Text& resourceType,
                            UploadCompletionBlock completion, ErrorBlock error);
    // The first "files" record of an upload answer: a JSON object, or a JSON string literal
    // holding one; when neither parses, the text without its backslashes and outer quotes.
    // Nothing for anything else.
    static std::optional<nlohmann::json> fileRecordFromUploadAnswer(std::string_view answer);

    // --- Update check (OrvHTTPEngine+Update.cpp)
    static constexpr const char* kInstallUrlFormat =
        "itms-services://?action=download-manifest&url=";
    static constexpr const char* kUpgradeTitlePrefix = "新版本(";
    static constexpr const char* kUpgradeButton = "更新版本";
    static constexpr const char* kLaterButton = "下次再说";
    // The update service's check address for an application on this device kind: "<check
    // address>/<appId>/<iphone|ipad>". The check address defaults to the setting
    // "update.address" followed by "/Check".
    std::string autoUpdateUrlWithAPPId(const std::string& appId);
    // A plain GET of the check address; the completion gets the answer as an OrvUpgradeResult
    // (with every field absent when the answer is no JSON object); errors pass straight through.
    Request autoUpdateWithAPPId_completionBlock(const std::string& appId,
                                                UpgradeCompletionBlock completion,
                                                ErrorBlock error);
    // The check that offers a version other than the bundle's own in an alert; failures are
    // silent. While an offer is on screen, later answers only replace the manifest address.
    Request autoUpdateWithAPPId(const std::string& appId);
    // The offer's answer: "更新版本" opens the installer on the last manifest address.
    void alertView_clickedButtonAtIndex(platform::AlertView& alert, long index) override;
    const std::optional<std::string>& autoUpdateUrl() const { return autoUpdateUrl_; }
    void setAutoUpdateUrl(std::optional<std::string> url) { autoUpdateUrl_ = std::move(url); }
    const std::optional<std::string>& plistUrl() const { return plistUrl_; }
    const std::shared_ptr<platform::AlertView>& upgradeAlertView() const {
        return upgradeAlertView_;
    }
    bool shouldShowUpgradeAlert() const { return shouldShowUpgradeAlert_; }

    // --- Fields
    const std::string& appKey() const { return appKey_; }
    const std::string& gatewayUrl() const { return gatewayUrl_; }
    const std::string& appId() const { return appId_; }
    const std::string& snapshot() const { return snapshot_; }
    const Text& userId() const { return userId_; }
    const Text& sessionKey() const { return sessionKey_; }
    const std::shared_ptr<platform::net::HTTPClient>& networkEngine() const {
        return networkEngine_;
    }

  private:
    // An operation with the plain call's handlers, not yet sent.
    Request plainOperation(const std::string& url,
                           const std::optional<platform::net::HTTPParameters>& params,
                           const std::string& method, PlainCompletionBlock completion,
                           ErrorBlock error);
    std::string signedUrl(const std::string& target, const std::string& service,
                          const std::string& payloadText);
    struct GatewayCall;
    using GatewayCallPtr = std::shared_ptr<GatewayCall>;
    // The call signed with the stored key, not yet sent.
    Request gatewayOperation(const GatewayCall& call);
    // Sends the call for the caller's request, which then finishes with its answer. A first
    // refusal (again false) waits for a renewal instead.
    void transfer(const GatewayCallPtr& call, const Request& caller, bool again);
    // A refused call: sent again at once when the key was replaced since it was signed, else
    // kept until the renewal ends.
    void sendAfterRenewal(const GatewayCallPtr& call, const Request& caller,
                          const Text& signedWith);
    // The renewal ended: every call waiting for it is sent again, or fails.
    void renewalEnded(bool renewed);
    void watchProgress(OrvHTTPRequest& request, const ProgressViewPtr& view, bool upload);
    static std::string defaultResourceDomain();
    void offerUpgrade(const OrvUpgradeResult& answer);

    std::shared_ptr<platform::net::HTTPClient> networkEngine_;
    std::string appKey_;
    std::string gatewayUrl_;
    std::string appId_;
    std::string snapshot_ = kDefaultSnapshot;
    Text userId_;
    Text sessionKey_;

    std::shared_ptr<OrvUserDefault> store_;
    platform::Observable<Text>::Token userIdToken_;
    platform::Observable<Text>::Token sessionKeyToken_;
    platform::NotificationCenter::Token foregroundToken_;

    std::optional<std::string> autoUpdateUrl_;
    std::optional<std::string> plistUrl_;
    std::shared_ptr<platform::AlertView> upgradeAlertView_;
    bool shouldShowUpgradeAlert_ = true;
    Request renewal_;
    struct WaitingCall {
        GatewayCallPtr call;
        Request caller;
    };
    std::vector<WaitingCall> waitingForKey_;
};
