#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/net/HTTPError.h"
#include "platform/net/HTTPResponse.h"

namespace platform::net {

class HTTPClient;
class HTTPOperation;

// A request (a plain GET of one address unless the caller prepares its own) that reports how the
// server first answered, whatever its status, or that no answer came (no connection, a time-out, a
// server whose certificate the platform's default trust evaluation refuses). Exactly one of the two
// handlers runs, once, on the main run loop; none after cancel() or once the connection is gone.
// The transfer runs on the given client, so it sends and stores that client's cookies. Main thread
// only.
class URLConnection {
  public:
    using ResponseHandler = std::function<void(const HTTPResponse& response)>;
    using FailureHandler = std::function<void(const HTTPError& error)>;

    URLConnection(std::shared_ptr<HTTPClient> client, std::string url,
                  ResponseHandler didReceiveResponse, FailureHandler didFailWithError);
    // Sends the caller's operation of the client instead, with the method, header fields and
    // body the caller gave it.
    URLConnection(std::shared_ptr<HTTPClient> client, std::shared_ptr<HTTPOperation> operation,
                  ResponseHandler didReceiveResponse, FailureHandler didFailWithError);
    ~URLConnection();
    URLConnection(const URLConnection&) = delete;
    URLConnection& operator=(const URLConnection&) = delete;

    const std::string& url() const { return url_; }
    // Sends the request; a second call does nothing.
    void start();
    void cancel();
    bool isStarted() const { return started_; }
    // True from start() until a handler has run or the connection was cancelled.
    bool isRunning() const;

  private:
    void answered(const HTTPResponse& response);
    void failed(const HTTPError& error);

    std::shared_ptr<HTTPClient> client_;
    std::string url_;
    ResponseHandler didReceiveResponse_;
    FailureHandler didFailWithError_;
    std::shared_ptr<HTTPOperation> operation_;
    bool started_ = false;
    bool done_ = false;
};

}  // namespace platform::net
