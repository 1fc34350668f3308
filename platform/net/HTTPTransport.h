#pragma once

#include <curl/curl.h>

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::net {

class HTTPTransfer;

// One worker thread running a libcurl multi handle: every transfer of a client shares its
// connection pool, so repeated requests to a host reuse the open connection (and its TLS
// session). start() and cancel() may be called from any thread.
class HTTPTransport {
  public:
    HTTPTransport();
    // Stops every transfer still running (each reports as cancelled) and joins the worker, which
    // frees the library's handles before it ends.
    ~HTTPTransport();
    HTTPTransport(const HTTPTransport&) = delete;
    HTTPTransport& operator=(const HTTPTransport&) = delete;

    void start(std::shared_ptr<HTTPTransfer> transfer);
    // Stops a transfer that has not reported yet; it then reports as cancelled.
    void cancel(std::shared_ptr<HTTPTransfer> transfer);

  private:
    struct Command {
        bool cancel = false;
        std::shared_ptr<HTTPTransfer> transfer;
    };

    void run();
    void pollBriefly();
    void sleepUntilActivity();
    void push(Command command);
    bool takeCommands(std::deque<Command>& out);
    void apply(const Command& command);
    void collectFinished();
    void abortAll();
    // Easy handles are kept for reuse: making one allocates large buffers each time.
    CURL* acquireHandle();
    void recycle(HTTPTransfer& transfer);

    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::deque<Command> inbox_;
    bool stopping_ = false;
    // Set under the mutex; read without it by the worker's spin, which must not make calls.
    std::atomic<bool> attention_ = false;
    // Only a worker asleep in the library's poll needs the wake-up call (a system call each).
    std::atomic<bool> asleep_ = false;
    std::map<CURL*, std::shared_ptr<HTTPTransfer>> active_;  // worker only
    std::vector<CURL*> idleHandles_;                         // worker only
    std::thread worker_;
};

}  // namespace platform::net
