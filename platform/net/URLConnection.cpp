/*
 * Runs one HTTP operation and turns its outcome into a single call of the response or the failure
 * handler. start() attaches both callbacks and queues the operation; they end in answered() or
 * failed(), which share done_ with cancel(), so whichever comes first shuts out the rest. A
 * connection serves for one run and cannot be started again.
 */
#include "platform/net/URLConnection.h"

#include "platform/net/HTTPClient.h"
#include "platform/net/HTTPOperation.h"

namespace platform::net {

URLConnection::URLConnection(std::shared_ptr<HTTPClient> client, std::string url,
                             ResponseHandler didReceiveResponse, FailureHandler didFailWithError)
    : client_(std::move(client)),
      url_(std::move(url)),
      didReceiveResponse_(std::move(didReceiveResponse)),
      didFailWithError_(std::move(didFailWithError)) {}

URLConnection::URLConnection(std::shared_ptr<HTTPClient> client,
                             std::shared_ptr<HTTPOperation> operation,
                             ResponseHandler didReceiveResponse, FailureHandler didFailWithError)
    : URLConnection(std::move(client), operation ? operation->url() : std::string(),
                    std::move(didReceiveResponse), std::move(didFailWithError)) {
    // Moved only now, after the delegated constructor has been given the operation's address;
    // start() then uses this operation instead of making one.
    operation_ = std::move(operation);
}

URLConnection::~URLConnection() {
    cancel();
}

void URLConnection::start() {
    // A connection cancelled before its start is never sent, since cancel() sets done_.
    if (started_ || done_ || !client_) return;
    started_ = true;
    if (!operation_) operation_ = client_->operation(url_);
    // The operation's handlers never run after cancel(), which the destructor calls, so `this`
    // is alive whenever they do.
    operation_->addCompletionHandler([this](const HTTPOperation::Ptr& operation) {
        answered({operation->statusCode(), operation->responseHeaders(), operation->responseData(),
                  operation->responseURL()});
    });
    operation_->addErrorHandler(
        [this](const HTTPOperation::Ptr& operation, const HTTPError& error) {
            // An error status is an answer all the same.
            if (error.isStatus()) {
                answered({operation->statusCode(), operation->responseHeaders(),
                          operation->responseData(), operation->responseURL()});
            } else {
                failed(error);
            }
        });
    client_->enqueue(operation_);
}

void URLConnection::cancel() {
    // Set before the operation is cancelled, so a callback arriving during that call finds the
    // connection done.
    done_ = true;
    if (operation_) operation_->cancel();
}

bool URLConnection::isRunning() const {
    return started_ && !done_;
}

void URLConnection::answered(const HTTPResponse& response) {
    if (done_) return;
    done_ = true;
    // The handler may drop this connection; nothing here is touched after it.
    auto handler = didReceiveResponse_;
    if (handler) handler(response);
}

void URLConnection::failed(const HTTPError& error) {
    if (done_) return;
    done_ = true;
    // The copy keeps the function alive while it runs, even if it destroys this connection and the
    // member with it.
    auto handler = didFailWithError_;
    if (handler) handler(error);
}

}  // namespace platform::net
