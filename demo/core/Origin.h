#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace demo {

class Site;
struct TlsIdentity;

// Runs one site on its own server thread: plain HTTP, or HTTPS with the demo certificate.
class Origin {
  public:
    struct Tls {
        std::string certFile;
        std::string keyFile;
        // The two files read once for all the secure origins of a server (decoding a PEM key
        // costs more than the rest of a server's start); without it each reads them itself.
        std::shared_ptr<const TlsIdentity> identity;
    };
    // The files and, when both read, their certificate and key.
    static Tls readTls(std::string certFile, std::string keyFile);

    Origin(Site& site, Tls tls);
    ~Origin();
    Origin(const Origin&) = delete;
    Origin& operator=(const Origin&) = delete;

    // Port 0 picks a free one. Nothing when listening, else why not.
    std::optional<std::string> start(int port);
    // start() in two halves, so that many origins start their threads at once: launch binds (the
    // socket takes connections from then on) and starts the server thread, awaitListening waits
    // until the thread serves them. stop() waits for that itself.
    std::optional<std::string> launch(int port);
    std::optional<std::string> awaitListening();
    void stop();
    int port() const { return port_; }
    Site& site() { return site_; }

  private:
    std::optional<std::string> makeServer();

    Site& site_;
    Tls tls_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::shared_ptr<std::atomic<bool>> ended_;
    int port_ = 0;
};

}  // namespace demo
