#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform::net {

class HTTPOperation;
class HTTPParameters;

// The HTTP client engine: makes operations from an address, parameters and a method, and runs
// them on its own worker thread (one libcurl multi handle, so connections are reused). Every
// handler runs on RunLoop::main() through post(), and each transfer is bracketed by
// begin/endExternalWork, so RunLoop::runUntilIdle() waits for it. TLS peer and host verification
// are always on. Every request sends the shared cookie storage's cookies for its address and
// stores the "Set-Cookie" fields of every answer, redirects included, before any handler runs.
// Main thread only. Destroying the client cancels its operations: no handler of them runs.
class HTTPClient {
  public:
    // Trusts the system's certificate store, plus the CA file named by the setting
    // "net.trustedCAFile" when there is one (the demo's own CA).
    HTTPClient();
    ~HTTPClient();
    HTTPClient(const HTTPClient&) = delete;
    HTTPClient& operator=(const HTTPClient&) = delete;

    std::shared_ptr<HTTPOperation> operation(std::string url);
    std::shared_ptr<HTTPOperation> operation(std::string url, const HTTPParameters& parameters,
                                             std::string method = "GET");
    // Sends the operation (once; enqueuing it again does nothing). When the network is not
    // reachable it fails with NotConnectedToInternet, or waits if marked keep-and-resend.
    void enqueue(const std::shared_ptr<HTTPOperation>& operation);

    // Certificates trusted besides the system's store, for connections opened from now on. False
    // (setting unchanged) when a file cannot be read or holds no PEM certificate; an empty list
    // goes back to the system store alone.
    bool setTrustedCAFiles(const std::vector<std::string>& paths);
    // Largest reply kept in memory (64 MiB by default) and largest download to a file (4 GiB);
    // a longer reply fails with DataLengthExceedsMaximum.
    void setMaxBodyBytes(std::size_t bytes);
    void setMaxDownloadBytes(std::size_t bytes);

    std::size_t runningCount() const;
    // Operations waiting for the network to come back.
    std::size_t keptCount() const;

  private:
    struct Core;
    std::shared_ptr<Core> core_;
};

}  // namespace platform::net
