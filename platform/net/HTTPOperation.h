#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HTTPError.h"
#include "platform/net/HTTPHeaderList.h"
#include "platform/net/HTTPParameters.h"
#include "platform/net/HTTPRequest.h"
#include "platform/net/HTTPResponse.h"
#include "platform/net/MultipartPart.h"

namespace platform::net {

// One HTTP exchange, made by an HTTPClient and sent by HTTPClient::enqueue. Set it up, add
// handlers, enqueue it; every handler then runs on the main run loop. Main thread only.
//
// Body: GET, HEAD and DELETE put the parameters in the query; other methods send them as an
// application/x-www-form-urlencoded body, or through the custom body encoder when one is set,
// or as the text fields of a multipart form once a data part is added. Headers set here win
// over these defaults, and an explicit "Cookie" header replaces the stored cookies.
class HTTPOperation : public std::enable_shared_from_this<HTTPOperation> {
  public:
    using Ptr = std::shared_ptr<HTTPOperation>;
    using CompletionHandler = std::function<void(const Ptr&)>;
    using ErrorHandler = std::function<void(const Ptr&, const HTTPError&)>;
    using ProgressHandler = std::function<void(double fraction)>;
    using BodyEncoder = std::function<std::string(const HTTPParameters&)>;

    HTTPOperation(std::string url, HTTPParameters parameters, std::string method);

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    const HTTPParameters& parameters() const { return parameters_; }

    void setHeader(std::string name, std::string value) { headers_.set(std::move(name), value); }
    const HTTPHeaderList& headers() const { return headers_; }
    // Seconds without progress after which the transfer fails with TimedOut (60 by default).
    void setTimeout(double seconds) { timeout_ = seconds; }
    double timeout() const { return timeout_; }
    // The encoder turns the parameters into the body; the "Content-Type" is `contentType`.
    void setCustomBodyEncoder(BodyEncoder encoder, std::string contentType);
    void addData(std::string data, std::string fieldName, std::string contentType,
                 std::string fileName);
    // Streams the reply into this file: written under a temporary name in the same folder and
    // renamed over the target once complete, removed on failure or cancel, so the target is
    // either untouched or the whole new reply.
    void setDownloadPath(std::string path) { downloadPath_ = std::move(path); }
    const std::string& downloadPath() const { return downloadPath_; }
    // Kept and sent again when the network returns, if it fails for lack of network. While kept
    // no handler runs.
    void setKeepAndResend(bool keep) { keepAndResend_ = keep; }
    bool keepAndResend() const { return keepAndResend_; }
    // False hands a redirect answer back as the reply (its cookies still stored), for a caller
    // that decides each hop itself.
    void setFollowsRedirects(bool follows) { followsRedirects_ = follows; }
    bool followsRedirects() const { return followsRedirects_; }
    // Sends no stored cookie and stores none from the reply.
    void setSkipsCookies(bool skip) { skipsCookies_ = skip; }
    bool skipsCookies() const { return skipsCookies_; }

    // Handlers run in the order added. Completion: an answer with a status below 400.
    void addCompletionHandler(CompletionHandler handler);
    void addErrorHandler(ErrorHandler handler);
    void onUploadProgressChanged(ProgressHandler handler);
    void onDownloadProgressChanged(ProgressHandler handler);

    // After this no handler of the operation runs, ever; a running transfer is stopped.
    void cancel();
    bool isCancelled() const { return cancelled_; }
    bool isFinished() const { return finished_; }

    // The reply, readable in the handlers.
    long statusCode() const { return response_.statusCode; }
    const HTTPHeaderList& responseHeaders() const { return response_.headers; }
    const std::string& responseData() const { return response_.body; }
    const std::string& responseURL() const { return response_.url; }
    // The body as text when it is valid UTF-8.
    std::optional<std::string> responseString() const;
    // The body parsed as JSON; nothing for an empty, truncated or invalid body. Never throws.
    std::optional<nlohmann::json> responseJSON() const;
    const std::optional<HTTPError>& error() const { return error_; }

    // For the client: the wire form of the request, the stop hook, and the delivery of results.
    HTTPRequest makeRequest() const;
    void setCancelHook(std::function<void()> hook) { cancelHook_ = std::move(hook); }
    void markStarted() { started_ = true; }
    bool wasStarted() const { return started_; }
    void reportUploadProgress(double fraction);
    void reportDownloadProgress(double fraction);
    void finish(HTTPResponse response, std::optional<HTTPError> error);
    // Drops handlers without running them (client shut down).
    void abandon();

  private:
    bool putsParametersInQuery() const;
    void dropHandlers();

    std::string url_;
    HTTPParameters parameters_;
    std::string method_;
    HTTPHeaderList headers_;
    double timeout_ = 60;
    BodyEncoder encoder_;
    std::string encoderContentType_;
    std::vector<MultipartPart> parts_;
    std::string downloadPath_;
    bool keepAndResend_ = false;
    bool skipsCookies_ = false;
    bool followsRedirects_ = true;

    std::vector<CompletionHandler> completions_;
    std::vector<ErrorHandler> errors_;
    std::vector<ProgressHandler> uploadProgress_;
    std::vector<ProgressHandler> downloadProgress_;
    std::function<void()> cancelHook_;

    bool started_ = false;
    bool cancelled_ = false;
    bool finished_ = false;
    HTTPResponse response_;
    std::optional<HTTPError> error_;
};

}  // namespace platform::net
