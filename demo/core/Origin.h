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

    // Port 0 picks a free one. Binds the site's socket, which takes connections from then on;
    // nothing when bound, else why not. serve() then starts the thread that serves them, so that
    // a connection made between the two waits for it instead of being refused.
    std::optional<std::string> bind(int port);
    void serve();
    // stop() in two halves, so that many origins wind down side by side: halt tells the server
    // to end (it takes no more connections), stop waits until its thread and the connections it
    // serves have ended.
    void halt();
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
